// The project pages: line 1 the project file's name, line 2 its title,
// line 3 the number of images (kept by the Projects program), then one
// table of 140 records of two lines, an image name and its description,
// shown fourteen records to a page.
#include "overlays/sources/project_pages.h"

#include <string>

#include "lib/projects/projects.h"
#include "overlays/sources/form_page_entry.h"

namespace vrx::overlay {

namespace {

constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;
constexpr uint8_t table_row = 6, table_column = 6;  // the field pointer takes columns 2 to 4

TableDescription image_window(int page) {
    TableDescription t;
    t.records = uint8_t(project_file::images);
    t.first_record = uint8_t(1 + (page - 1) * project_images_per_page);
    t.rows = uint8_t(project_images_per_page);
    TableColumn name;
    name.type = 'f';
    name.heading = "Image";
    name.heading_colour = heading_colour;
    name.file_pattern = "=cgm";
    TableColumn description;
    description.type = 's';
    description.heading = "Description";
    description.heading_colour = heading_colour;
    description.text = TextField{40, uint8_t(project_file::description_limit), 's', "", {}};
    t.columns = {name, description};
    return t;
}

FormPageBuilder project_page(int page) {
    FormPageBuilder b;
    const int first = 1 + (page - 1) * project_images_per_page;
    b.links(int16_t(page - 1), int16_t(page == project_page_count ? 0 : page + 1))
        .titles("Project", title_colour,
                "Project page " + std::to_string(page) + " of " + std::to_string(project_page_count), title_colour);
    if (page == 1) b.text(4, 6, "Title:  ", label_colour, 1, TextField{50, 60, 's', "", {}});
    else b.heading(4, 6, "Images " + std::to_string(first) + " to " + std::to_string(first + project_images_per_page - 1), heading_colour);
    b.table(table_row, table_column, label_colour, int16_t(project_file::header_lines), image_window(page));
    b.heading(21, 4, "File: %s", heading_colour, 0);
    return b;
}

}  // namespace

std::vector<FormPageBuilder> project_pages() {
    std::vector<FormPageBuilder> pages;
    for (int p = 1; p <= project_page_count; ++p) pages.push_back(project_page(p));
    return pages;
}

std::vector<EntryDescription> project_page_entries() { return form_page_entries(project_page_base + 1, project_pages()); }

}  // namespace vrx::overlay
