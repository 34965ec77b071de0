// One step of several calls (Dos::OneLook): the host's changes taken in at
// its first look, DOS's own changes within it seen by the calls after them,
// and the host's again by the first call after the step.
#include <gtest/gtest.h>

#include <functional>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

struct OwnChange {
    const char* what;
    std::function<bool(Dos&)> change;
    const char* gone;  // a name DOS no longer finds after it ("": none)
    const char* made;  // a name DOS finds after it ("": none)
};

class DosOneLook : public ::testing::Test {
protected:
    void SetUp() override { tm.write_host_file("C", "old.txt", "old"); }
    bool found(const char* name) { return m().dos.get_attributes(name).ok(); }
    Machine& m() { return tm.machine(); }
    test::TestMachine tm;
};

TEST_F(DosOneLook, WhatDosChangesWithinTheStepIsSeenByItsNextCalls) {
    const OwnChange changes[] = {
        {"a file made", [](Dos& d) { auto r = d.create("NEW.TXT", 0); return r.ok() && d.close(r.value).ok(); }, "",
         "new.txt"},
        {"a file removed", [](Dos& d) { return d.remove("OLD.TXT").ok(); }, "old.txt", ""},
        {"a file renamed", [](Dos& d) { return d.rename("OLD.TXT", "NEWER.TXT").ok(); }, "old.txt", "newer.txt"},
        {"a directory made", [](Dos& d) { return d.make_directory("SUB").ok(); }, "", "sub"},
    };
    for (const OwnChange& c : changes) {
        SCOPED_TRACE(c.what);
        Dos::OneLook step(m().dos);
        ASSERT_TRUE(found("old.txt"));
        ASSERT_TRUE(m().dos.keeps_listings());
        ASSERT_FALSE(found("new.txt") || found("newer.txt") || found("sub"));
        ASSERT_TRUE(c.change(m().dos));
        if (*c.gone) {
            EXPECT_FALSE(found(c.gone));
        }
        if (*c.made) {
            EXPECT_TRUE(found(c.made));
        }
        // Back as it was for the next row.
        if (*c.made && !m().dos.remove(c.made).ok()) m().dos.remove_directory(c.made);
        if (*c.gone) tm.write_host_file("C", "old.txt", "old");
    }
}

TEST_F(DosOneLook, TheHostIsLookedAtOnceForTheStepAndAgainAfterIt) {
    {
        Dos::OneLook step(m().dos);
        ASSERT_FALSE(found("fresh.new"));
        ASSERT_TRUE(m().dos.keeps_listings()) << "a drive that reads its folder at every look sees every change";
        tm.write_host_file("C", "Fresh.New", "");
        {
            Dos::OneLook inner(m().dos);
            EXPECT_FALSE(found("fresh.new")) << "a step within a step takes nothing in of its own";
        }
        EXPECT_FALSE(found("fresh.new")) << "the step saw the folder at its first look";
    }
    EXPECT_TRUE(found("fresh.new"));
}

}  // namespace
}  // namespace vrx::machine
