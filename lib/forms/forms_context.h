// The forms' floor of the context: forms, field checks, tables and the
// file list. The floors above it that keep no state of their own (the
// linker, the macros and the words) work with it too; the install, beside
// the overlays, works with the files' context.
#pragma once

#include "lib/overlays/overlays_context.h"
#include "lib/forms/file_list_state.h"
#include "lib/forms/form_state.h"
#include "lib/forms/table_field_state.h"

namespace vrx {

struct FormsContext : OverlaysContext {
    using OverlaysContext::OverlaysContext;

    FileListState file_list;
    FormState forms;    // forms and field checks
    TableState tables;  // table fields: the remembered cursor and thresholds
};

}  // namespace vrx
