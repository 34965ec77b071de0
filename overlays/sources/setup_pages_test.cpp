// The setup pages as the shell meets them in the linked system overlay
// file: loaded by number, run by the Setup choice, saved, and handed to
// the configuration step.
#include <set>

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/forms/form_page.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "overlays/sources/setup_pages.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/overlay_test_support.h"
#include "lib/overlays/resident_menus.h"
#include "lib/forms/setup_file.h"
#include "lib/core/setup_lines.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {
namespace {

using machine::FarPtr;

class SetupPagesTest : public SystemOverlayTest {
protected:
    // The lines that the fields of a page edit.
    std::set<int> page_lines(uint16_t number) {
        FarPtr page = load_menu_definition(ctx, "ovsystem", number);
        EXPECT_FALSE(page.is_null()) << number;
        std::set<int> lines;
        if (page.is_null()) return lines;
        FormPage copy = *tm->memory.ref<FormPage>(page);
        for (int i = 0; i < copy.field_count; ++i)
            if (copy.field_type[i] != field_type::heading) lines.insert(copy.field_line[i]);
        return lines;
    }
};

TEST_F(SetupPagesTest, EveryLineTheInstallerWritesOrTheStepReadsHasAField) {
    std::set<int> all;
    for (uint16_t n = 501; n <= 504; ++n) {
        std::set<int> lines = page_lines(n);
        all.insert(lines.begin(), lines.end());
    }
    std::set<size_t> wanted(setup_line::settings.begin(), setup_line::settings.end());
    for (const setup_line::ProgramSetting& setting : setup_line::program_settings) wanted.insert(setting.line);
    for (int n = 1; n <= setup_line::program_slots; ++n) wanted.insert(setup_line::program(n));
    for (size_t line : wanted) EXPECT_TRUE(all.count(int(line))) << "line " << line;
}

// The values of a page start in one column, whatever kind of field holds
// them, so that the page reads as one table of settings.
TEST_F(SetupPagesTest, EachPagesValuesStartInOneColumn) {
    for (uint16_t number : {501, 502, 503}) {
        FarPtr page = load_menu_definition(ctx, "ovsystem", number);
        ASSERT_FALSE(page.is_null()) << number;
        FormPage copy = *tm->memory.ref<FormPage>(page);
        std::set<size_t> value_columns;
        for (int i = 0; i < copy.field_count; ++i) {
            if (copy.field_type[i] == field_type::heading) continue;
            const std::string label = tm->memory.read_string(copy.field_label[i].get(), 80);
            value_columns.insert(copy.field_column[i] + label.size());
        }
        EXPECT_EQ(value_columns.size(), 1u) << "page " << number;
    }
}

TEST_F(SetupPagesTest, SetupChoiceRunsThePagesSavesAndConfigures) {
    std::string setup;
    for (int i = 0; i < 100; ++i) {
        std::string v = i == 9 ? "c:\\data" : i == 81 ? "Words" : i == 88 ? "System" : i == 10 ? "48" : "";
        setup += v + "\r\n";
    }
    tm.write_host_file("C", "setup.$", setup);
    std::vector<std::string> titles;
    std::vector<std::string> steps = {"<PgDn>", "<PgDn>", "<PgDn>", "<F10>"};
    size_t step = 0;
    tm.on_wait([&](TestMachine& t) {
        std::string row = t.row_bytes(2);
        titles.push_back(row.substr(2, row.find("  ", 3) - 2));
        if (t.row_text(23).find("not found") != std::string::npos || step >= steps.size()) {
            t.keys("<Enter>");  // the step's messages about the missing drivers and lists
            return;
        }
        t.keys(steps[step++]);
    });
    setup_choice(ctx);
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Directories and programs");
    EXPECT_EQ(titles[1], "Devices");
    EXPECT_EQ(titles[2], "Output, lists and defaults");
    EXPECT_EQ(titles[3], "Other settings");
    std::optional<std::string> saved = tm.read_host_file("C", "setup.$");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->starts_with("setup.$\r\n"));
    EXPECT_NE(saved->find("\r\n48\r\n"), std::string::npos) << "other settings handed on unchanged";
    EXPECT_EQ(ctx.files.data_directory, "c:\\data\\") << "the configuration step ran";
}

}  // namespace
}  // namespace vrx::test
