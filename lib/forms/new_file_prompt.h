// The questions of a Create choice on the message row: the new file's name,
// leave to overwrite a file of that name, and the template it starts from.
#pragma once

#include <string>
#include <string_view>

namespace vrx {

struct FormsContext;

// The name typed after the prompt and checked; a file of that name and
// type in the data directory is overwritten only after "File already
// exists, overwrite?" is answered yes; then "Do you wish to use a
// template?" and, after yes, the template's name through the file-name
// prompt. True with both names set (template_name empty for none); false
// after ESC, a name refused or an overwrite declined.
bool ask_new_file(FormsContext& ctx, std::string_view prompt, std::string_view type_code, std::string& name,
                  std::string& template_name);

}  // namespace vrx
