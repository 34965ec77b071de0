// Test support for the setup: an "ovsystem" whose configuration step is a
// routine the test registers, a setup page of one field, and setup files
// of numbered lines. Header only.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "lib/core/shared_data.h"
#include "lib/forms/form_page.h"
#include "lib/linker/overlay_description.h"
#include "lib/forms/setup_file.h"
#include "tests/harness/test_machine.h"

namespace vrx::test {

// Writes "ovsystem" onto drive C with one entry that runs the routine
// "test_configuration_step": entry 11, the configuration step, or entry 1
// for an "ovsystem" without the step.
inline void write_test_ovsystem(TestMachine& tm, bool with_step) {
    overlay::OverlayDescription d;
    overlay::EntryDescription e;
    e.number = with_step ? configuration_entry : 1;
    e.routine = "test_configuration_step";
    e.data = overlay::EntryData(shared::shared_data_end);
    d.entries.push_back(e);
    overlay::LinkResult r = overlay::link_overlay(d);
    ASSERT_TRUE(r.ok()) << r.error;
    tm.write_host_file("C", "ovsystem", std::string(r.bytes.begin(), r.bytes.end()));
}

// A page whose one text field "Data: " edits line 9.
inline machine::FarPtr data_directory_page(TestMachine& tm) {
    machine::FarPtr p = tm->heap.allocate(sizeof(FormPage) + 64);
    FormPage* record = tm->memory.ref<FormPage>(p);
    *record = FormPage{};
    machine::FarPtr label = p.plus(sizeof(FormPage)), parameters = label.plus(16);
    tm->memory.write_string(label, "Data: ");
    *tm->memory.ref<StringFieldParameters>(parameters) = StringFieldParameters{20, 60, 's', {}, {}};
    record->field_count = 1;
    record->field_row[0] = 5;
    record->field_column[0] = 4;
    record->field_type[0] = field_type::text;
    record->field_line[0] = 9;
    record->field_label[0].set(label);
    record->field_parameters[0].set(parameters);
    return p;
}

// n lines "v0", "v1", ..., the last with or without its line end.
inline std::string setup_lines(int n, bool last_ended = true) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "v" + std::to_string(i) + (i + 1 < n || last_ended ? "\r\n" : "");
    return s;
}

}  // namespace vrx::test
