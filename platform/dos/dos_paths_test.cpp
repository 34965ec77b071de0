// Resolving DOS paths: drives, separators, "." and "..", case and 8.3.
#include "platform/dos/dos_paths.h"

#include <gtest/gtest.h>

#include "platform/dos/dos.h"

namespace vrx::machine::dos {
namespace {

// Checks drive splitting and path resolution on text alone, with no machine or host directory
// involved. This helper flattens a ResolvedPath into one string, so that a table row can state the
// directories, the leaf and the error in a single literal. Directories end in a backslash, a path
// without a leaf ends in "<dir>", and an error hides whatever directories were gathered before it.
std::string show(const ResolvedPath& r) {
    if (r.error) return "error " + std::to_string(r.error);
    std::string out = "\\";
    for (const FcbName& n : r.directory) out += display_name(n) + "\\";
    out += r.leaf ? display_name(*r.leaf) : "<dir>";
    return out;
}

TEST(DosPaths, SplitsTheDrive) {
    // Drives count from A = 0, so Z is 25. The second argument is the current drive and shows up
    // in the result when the path names none.
    EXPECT_EQ(split_drive("a:x", 2).drive, 0);
    EXPECT_EQ(split_drive("Z:\\", 2).drive, 25);
    EXPECT_EQ(split_drive("x", 2).drive, 2);
    EXPECT_FALSE(split_drive("x", 2).explicit_drive);
    EXPECT_EQ(split_drive("c:plan", 0).rest, "plan");
    EXPECT_EQ(split_drive("1:plan", 0).drive, 0xFF);
}

TEST(DosPaths, ResolvesAgainstTheCurrentDirectory) {
    // The current directory is two levels deep, so two ".." steps reach the root and a third one
    // fails.
    const std::vector<FcbName> cwd{*parse_name("DATA"), *parse_name("LIB")};
    // Error 2 is file_not_found, for a bad leaf or an empty name; error 3 is path_not_found, for a
    // bad directory step. "sub\.\..\x" pushes SUB, stays, pops it again and leaves X under
    // \DATA\LIB.
    struct Case { const char* rest; LeafKind kind; const char* expected; } cases[] = {
        {"plan.pal", LeafKind::name, "\\DATA\\LIB\\PLAN.PAL"},
        {"Plan.Pal", LeafKind::name, "\\DATA\\LIB\\PLAN.PAL"},
        {"\\plan.pal", LeafKind::name, "\\PLAN.PAL"},
        {"/x/y.z", LeafKind::name, "\\X\\Y.Z"},
        {"..\\x", LeafKind::name, "\\DATA\\X"},
        {"../../x", LeafKind::name, "\\X"},
        {"..\\..\\..\\x", LeafKind::name, "error 3"},   // never above the root
        {".\\x", LeafKind::name, "\\DATA\\LIB\\X"},
        {"sub\\.\\..\\x", LeafKind::name, "\\DATA\\LIB\\X"},
        {"..", LeafKind::name, "\\DATA\\<dir>"},
        {".", LeafKind::name, "\\DATA\\LIB\\<dir>"},
        {"sub\\", LeafKind::name, "\\DATA\\LIB\\SUB\\<dir>"},
        {"\\", LeafKind::name, "\\<dir>"},
        {"", LeafKind::name, "error 2"},
        {"", LeafKind::directory, "error 3"},
        {"a\\\\b", LeafKind::name, "error 3"},          // an empty component
        {"bad name\\x", LeafKind::name, "error 3"},
        {"toolongname\\x", LeafKind::name, "error 3"},
        {"x\\bad+name", LeafKind::name, "error 2"},
        {"x\\*.pal", LeafKind::name, "error 2"},        // no wild cards in a file name
        {"x\\*.pal", LeafKind::pattern, "\\DATA\\LIB\\X\\????????.PAL"},
        {"..", LeafKind::directory, "\\DATA\\<dir>"},
        {"\\tmp\\sub", LeafKind::directory, "\\TMP\\SUB\\<dir>"},
        {"\\..", LeafKind::directory, "error 3"},      // "cd .." at the root
    };
    for (const Case& c : cases) EXPECT_EQ(show(resolve_path(c.rest, cwd, c.kind)), c.expected) << c.rest;
}

TEST(DosPaths, DotDotAtTheRootFails) {
    // An empty current directory stands for the root, so even the first ".." has nowhere to go.
    EXPECT_EQ(resolve_path("..", {}, LeafKind::directory).error, dos_error::path_not_found);
    EXPECT_EQ(resolve_path("..\\x", {}, LeafKind::name).error, dos_error::path_not_found);
}

}  // namespace
}  // namespace vrx::machine::dos
