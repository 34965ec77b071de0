// The loader against linked files and hand-made faults: placement,
// fix-ups, the tag, every refusal, the cache and the diskette prompt.
#include "lib/overlays/overlay_loader.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "lib/core/shared_data.h"
#include "lib/overlays/overlay_test_support.h"

namespace vrx::test {
namespace {

using machine::FarPtr;
using namespace vrx::overlay;

// The defaults of image_base_segment and shell_data_segment, so load_overlay_entry puts code
// paragraph 0 at B:0 and the data at D:data offset.
constexpr uint16_t B = machine::layout::image_segment;
constexpr uint16_t D = machine::layout::data_segment;

// Entry 1: routine "probe" with a far pointer to its own data as operands;
// its data holds that far pointer too, and a far pointer into its code.
OverlayDescription probe_overlay() {
    // "hello" and its closing zero take 6 bytes, so the far pointers lie at data offsets 6 and 10,
    // which is 0x0306 and 0x030A once loaded. The help section gives the header a non-zero help
    // position; without an autohelp section that position stays 0.
    EntryDescription e;
    e.number = 1;
    e.routine = "probe";
    e.data = EntryData(0x0300);
    e.data.add_string("hello");
    e.data.add_far_to_data(0);     // at 6
    e.data.add_far_to_code(0, 1);  // at 10
    e.operands = far_to_data(e.data, 0);
    OverlayDescription d;
    d.entries.push_back(e);
    d.help.push_back(HelpSection{0x1000, {"a help line"}});
    return d;
}

class LoaderTest : public OverlayTest {};

// Runs the whole path: link, load, patch, call. The operands and both far pointers in the data
// hold the right segments only if the code fix-ups and the data fix-ups were each applied to their
// own part.
TEST_F(LoaderTest, LinkedEntryIsPlacedPatchedAndRuns) {
    std::vector<uint16_t> seen;
    tm->processor.register_routine("probe", [&](machine::NativeCall& call) {
        seen.assign(call.operands.begin(), call.operands.end());
        return machine::RoutineResult{7, 0};
    });
    write_overlay("ovprobe", probe_overlay());

    FarPtr entry = load_overlay_entry(ctx, "ovprobe", 1);
    ASSERT_EQ(entry, (FarPtr{0, B}));
    machine::Memory& m = tm->memory;
    EXPECT_EQ(m.read_string(FarPtr{0x0300, D}), "hello");
    EXPECT_EQ(m.read_far(FarPtr{0x0306, D}), (FarPtr{0x0300, D}));
    EXPECT_EQ(m.read_far(FarPtr{0x030A, D}), (FarPtr{1, B}));
    EXPECT_NE(ctx.overlay.loaded_help_position, 0u);
    EXPECT_EQ(ctx.overlay.loaded_autohelp_position, 0u);

    machine::CallResult r = tm->processor.call(entry);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value.ax, 7);
    // The routine sees its operands as words in memory order, offset first and then the segment
    // that the fix-up patched.
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x0300, D}));
}

TEST_F(LoaderTest, CodeFixupAddsTheSegmentOfItsKind) {
    // The top bit of a fix-up word picks the segment to add, the other 15 bits the offset. 0x8004
    // adds the data segment at offset 4 and 0x0004 the code base at the same place, where the
    // bytes 34 12 read as 0x1234.
    struct Case { uint16_t fixup; uint16_t expected; };
    for (Case c : {Case{0x8004, uint16_t(0x1234 + D)}, Case{0x0004, uint16_t(0x1234 + B)}}) {
        SCOPED_TRACE(c.fixup);
        OverlayDescription d;
        d.entries.push_back(raw_entry(1, {0x55, 0x90, 0x90, 0x90, 0x34, 0x12, 0xCB}));
        d.entries[0].code_fixups = {Fixup{bool(c.fixup & 0x8000), uint16_t(c.fixup & 0x7FFF)}};
        std::vector<uint8_t> bytes = link(d);
        // The body of a one-entry file lies behind the 14-byte header, one 18-byte directory
        // record and 8 more bytes.
        ASSERT_EQ(peek16(bytes, 14 + 18 + 8), c.fixup);  // the body starts with the fix-up word
        write_file("ovfix", bytes);
        ASSERT_FALSE(load_overlay_entry(ctx, "ovfix", 1).is_null());
        EXPECT_EQ(tm->memory.read16(FarPtr{4, B}), c.expected);
    }
}

// Both words are compared, so a difference in either one refuses the file. The zero pairs show
// that a shell without a tag takes a file with whatever words it carries.
TEST_F(LoaderTest, TagIsCheckedUnlessBothTagWordsAreZero) {
    struct Case { uint16_t file_first, file_second, shell_first, shell_second; bool loads; };
    const Case cases[] = {
        {256, 2, 256, 2, true},
        {256, 3, 256, 2, false},
        {1, 2, 256, 2, false},
        {256, 3, 0, 0, true},
        {7, 9, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file_first << "," << c.file_second << " shell " << c.shell_first);
        OverlayDescription d;
        d.entries.push_back(raw_entry(1, {0x55, 0xCB}));
        std::vector<uint8_t> bytes = link(d);
        poke16(bytes, tag_position(1), c.file_first);
        poke16(bytes, tag_position(1) + 2, c.file_second);
        write_file("ovtag", bytes);
        ctx.overlay.overlay_tag = {c.shell_first, c.shell_second};
        EXPECT_EQ(!load_overlay_entry(ctx, "ovtag", 1).is_null(), c.loads);
    }
}

// Two entries, 1 and 2, each with code and data, for the faults below.
std::vector<uint8_t> two_entry_file() {
    // Both codes go to paragraph 0 of the overlay area and have no fix-ups, so each body is just
    // its code followed directly by its data: for entry 2, three bytes and then two. The faults
    // below count on that layout.
    OverlayDescription d;
    d.entries.push_back(raw_entry(1, {0x55, 0xCB}, 0x800, {1, 2, 3, 4}));
    d.entries.push_back(raw_entry(2, {0x55, 0x90, 0xCB}, 0x210, {5, 6}));
    overlay::LinkResult r = link_overlay(d);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.bytes;
}

TEST_F(LoaderTest, CorruptFilesAreRefusedWithoutAMessage) {
    const std::vector<uint8_t> good = two_entry_file();
    // Start of the second directory record. Within a record the body position is at 2, the code
    // paragraph at 6, the code size at 8, the data offset at 10 and the two fix-up counts at 14
    // and 16.
    const size_t entry2 = 14 + 18;
    const uint32_t body2 = peek32(good, entry2 + 2);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        uint16_t number;
    };
    // Each case stops the load at a different step. A cut to body2 + 2 leaves two of three code
    // bytes, and one to body2 + 3 + 1 leaves one of two data bytes. Data offset 0xFFFF plus 2
    // bytes ends at 0x10001, one past the 64K limit. A count of 40 sends the search for entry 5
    // into the end of the file.
    const Case cases[] = {
        {"short header", [](auto& b) { b.resize(13); }, 1},
        {"entry absent", [](auto&) {}, 3},
        {"directory cut short", [](auto& b) { b.resize(14 + 18 + 10); }, 2},
        {"count larger than the directory", [](auto& b) { poke16(b, 0, 40); b.resize(14 + 18 * 2 + 4); }, 5},
        {"short code", [&](auto& b) { b.resize(body2 + 2); }, 2},
        {"short data", [&](auto& b) { b.resize(body2 + 3 + 1); }, 2},
        {"first byte not 55", [&](auto& b) { b[body2] = 0x56; }, 2},
        {"more fix-ups than the buffer holds", [&](auto& b) { poke16(b, entry2 + 14, 1101); }, 2},
        {"body beyond the end", [&](auto& b) { b[entry2 + 5] = 0x10; }, 2},
        // Code at paragraph 0xFE2 would end past the overlay area's 0xFE13 bytes.
        {"code reaching past the overlay area", [&](auto& b) { poke16(b, entry2 + 6, 0x0FE2); }, 2},
        {"data past the end of its segment", [&](auto& b) { poke16(b, entry2 + 10, 0xFFFF); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case spoils a fresh copy, so faults do not add up.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        write_file("ovbad", bytes);
        EXPECT_TRUE(load_overlay_entry(ctx, "ovbad", c.number).is_null());
        // load_overlay_entry returns null and leaves any message to its caller, so both rows must
        // stay blank.
        EXPECT_TRUE(row_is(tm, ctx.screen.scheme.message_row, ""));
        EXPECT_TRUE(row_is(tm, ctx.screen.scheme.error_row, ""));
    }
    // The unspoiled file loads under the same name, which ties the refusals above to the faults
    // and not to the set-up.
    write_file("ovbad", good);
    EXPECT_FALSE(load_overlay_entry(ctx, "ovbad", 2).is_null());
    EXPECT_TRUE(load_overlay_entry(ctx, "ovmissing", 1).is_null());
}

// One entry, its code of `code_size` bytes (55, then 34 12 at offset 4, then
// NOPs) with one code fix-up at offset 4, and its data a far pointer to
// itself at 0x200 with one data fix-up at offset 2: the last word of each
// part.
std::vector<uint8_t> one_entry_with_fixups(uint16_t code_size = 6) {
    std::vector<uint8_t> code{0x55, 0x90, 0x90, 0x90, 0x34, 0x12};
    code.resize(code_size, 0x90);
    OverlayDescription d;
    d.entries.push_back(raw_entry(1, code, 0x200));
    d.entries[0].code_fixups = {Fixup{false, 4}};
    d.entries[0].data.add_far_to_data(0);
    overlay::LinkResult r = link_overlay(d);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.bytes;
}

// Each bound of an entry's parts, reached and passed by one byte: a fix-up
// may patch the last word of its part and no word reaching past it; code
// may end at the end of the overlay area, data at the end of its segment.
TEST_F(LoaderTest, AnEntryAtEachBoundLoadsAndOneBytePastItIsRefused) {
    constexpr size_t entry = 14, body = 14 + 18 + 8;  // the directory entry; the fix-up words
    constexpr uint16_t area_end = machine::layout::overlay_area_size;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> place;
        uint16_t code_size;
        bool loads;
    };
    const Case cases[] = {
        {"fix-ups at the last word of each part", [](auto&) {}, 6, true},
        {"a code fix-up one byte past", [&](auto& b) { poke16(b, body, 5); }, 6, false},
        {"a data fix-up one byte past", [&](auto& b) { poke16(b, body + 2, fixup_kind_data | 3); }, 6, false},
        // Paragraph 0xFE0 starts 0x13 bytes before the end of the area.
        {"code ending at the end of the overlay area", [&](auto& b) { poke16(b, entry + 6, 0x0FE0); }, 0x13, true},
        {"code one byte past the overlay area", [&](auto& b) { poke16(b, entry + 6, 0x0FE0); }, 0x14, false},
        {"data ending at the end of its segment", [&](auto& b) { poke16(b, entry + 10, 0xFFFC); }, 6, true},
        {"data one byte past its segment", [&](auto& b) { poke16(b, entry + 10, 0xFFFD); }, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = one_entry_with_fixups(c.code_size);
        c.place(bytes);
        write_file("ovedge", bytes);
        const uint16_t paragraph = peek16(bytes, entry + 6), data_offset = peek16(bytes, entry + 10);
        const FarPtr code{0, uint16_t(B + paragraph)};
        const FarPtr data{data_offset, D};
        // The byte just behind each part, inside the area and the segment,
        // which no load may touch.
        const uint32_t code_end = uint32_t(paragraph) * 16 + c.code_size, data_end = uint32_t(data_offset) + 4;
        const std::optional<FarPtr> behind_code =
            code_end < area_end ? std::optional(FarPtr{uint16_t(code_end), B}) : std::nullopt;
        const std::optional<FarPtr> behind_data =
            data_end < 0x10000 ? std::optional(FarPtr{uint16_t(data_end), D}) : std::nullopt;
        for (const std::optional<FarPtr>& at : {behind_code, behind_data})
            if (at) tm->memory.write8(*at, 0xEE);
        const FarPtr loaded = load_overlay_entry(ctx, "ovedge", 1);
        EXPECT_EQ(!loaded.is_null(), c.loads);
        if (behind_code) {
            EXPECT_EQ(tm->memory.read8(*behind_code), 0xEE) << "behind the code";
        }
        if (behind_data) {
            EXPECT_EQ(tm->memory.read8(*behind_data), 0xEE) << "behind the data";
        }
        if (!c.loads) continue;
        EXPECT_EQ(tm->memory.read16(code.plus(4)), uint16_t(0x1234 + B)) << "the code fix-up";
        EXPECT_EQ(tm->memory.read16(data.plus(2)), D) << "the data fix-up";
    }
}

// As many fix-ups as the buffer holds are read and applied; one more is
// refused before the list is read, and the memory behind the buffer stays.
TEST_F(LoaderTest, AFixupListAsLongAsTheBufferLoadsOneMoreIsRefused) {
    for (uint16_t count : {max_fixups, uint16_t(max_fixups + 1)}) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> bytes = one_entry_with_fixups();
        // Code fix-ups at offset 4 in front of the one the entry has.
        constexpr size_t entry = 14, body = 14 + 18 + 8;
        const uint16_t more = uint16_t(count - 2);
        std::vector<uint8_t> words;
        for (uint16_t i = 0; i < more; ++i) words.insert(words.end(), {4, 0});
        bytes.insert(bytes.begin() + long(body), words.begin(), words.end());
        poke16(bytes, entry + 14, uint16_t(1 + more));
        write_file("ovmany", bytes);
        const FarPtr behind = ctx.overlay.fixup_buffer.plus(fixup_buffer_size);
        tm->memory.write16(behind, 0xBEEF);
        const FarPtr loaded = load_overlay_entry(ctx, "ovmany", 1);
        EXPECT_EQ(tm->memory.read16(behind), 0xBEEF);
        EXPECT_EQ(loaded.is_null(), count > max_fixups);
        if (!loaded.is_null()) {
            EXPECT_EQ(tm->memory.read16(FarPtr{4, B}), uint16_t(0x1234 + (1 + more) * B));
        }
    }
}

// Here the count is in the data fix-ups, since the limit is on the sum of both lists. 1101 words
// take 2202 bytes, so the last one would land on the marked word right behind the 2200-byte
// buffer.
TEST_F(LoaderTest, OversizedFixupListNeverTouchesMemoryBehindTheBuffer) {
    std::vector<uint8_t> bytes = two_entry_file();
    poke16(bytes, 14 + 18 + 16, 1101);
    write_file("ovbig", bytes);
    FarPtr behind = ctx.overlay.fixup_buffer.plus(fixup_buffer_size);
    tm->memory.write16(behind, 0xBEEF);
    EXPECT_TRUE(load_overlay_entry(ctx, "ovbig", 2).is_null());
    EXPECT_EQ(tm->memory.read16(behind), 0xBEEF);
}

// With code size 0 no code is read, and the first-byte check sees whatever lay at the code address
// before. The data read then starts at the entry's code bytes, but it is still full length and
// passes.
TEST_F(LoaderTest, ZeroSizeCodeStillNeedsTheFirstByteAtItsAddress) {
    std::vector<uint8_t> bytes = two_entry_file();
    poke16(bytes, 14 + 8, 0);  // entry 1: code size 0
    write_file("ovzero", bytes);
    for (uint8_t there : {uint8_t(0x55), uint8_t(0x00)}) {
        SCOPED_TRACE(int(there));
        tm->memory.write8(FarPtr{0, B}, there);
        EXPECT_EQ(load_overlay_entry(ctx, "ovzero", 1).is_null(), there != 0x55);
    }
}

// The loader needs the file up to the end of the entry's body and nothing after it, so a file cut
// inside the help table still loads. Any shorter file fails at the header, the directory, the tag
// or a short read.
TEST_F(LoaderTest, EveryTruncationOfAGoodFileIsRefusedOrLoadsWhole) {
    const std::vector<uint8_t> good = link(probe_overlay());
    const uint32_t body_end = peek32(good, 8);  // the help table follows the last body
    tm->processor.register_routine("probe", [](machine::NativeCall&) { return machine::RoutineResult{}; });
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        write_file("ovcut", std::vector<uint8_t>(good.begin(), good.begin() + long(size)));
        FarPtr entry = load_overlay_entry(ctx, "ovcut", 1);
        EXPECT_EQ(entry.is_null(), size < body_end);
    }
}

class LoadOverlayTest : public OverlayTest {
protected:
    // The base fixture turns retry_prompts off, so in these tests a failed load returns null at
    // once unless the test turns it on.
    void SetUp() override {
        ctx.overlay.current_overlay_file = "ovwords";
        write_overlay("ovwords", two_entry());
    }
    static OverlayDescription two_entry() {
        OverlayDescription d;
        // Both entries have their code at paragraph 0, so loading one overwrites the other.
        d.entries.push_back(raw_entry(1, {0x55, 0xCB}));
        d.entries.push_back(raw_entry(2, {0x55, 0x90, 0xCB}));
        return d;
    }
};

TEST_F(LoadOverlayTest, SameEntryTwiceReadsTheFileOnce) {
    FarPtr first = load_overlay(ctx, 1);
    ASSERT_FALSE(first.is_null());
    std::filesystem::remove(tm.host_path("C", "ovwords"));
    // A cache hit returns the stored pointer without looking at the file or at the memory behind
    // it, so even a spoiled first byte does not matter.
    tm->memory.write8(first, 0);  // a second read would fail; the cache must not read
    EXPECT_EQ(load_overlay(ctx, 1), first);
    EXPECT_TRUE(load_overlay(ctx, 2).is_null());  // another entry reads the file
}

TEST_F(LoadOverlayTest, CacheIsKeyedByFileName) {
    ASSERT_FALSE(load_overlay(ctx, 1).is_null());
    ctx.overlay.current_overlay_file = "ovgraphs";
    // The number matches but the name does not, so the file is tried. It cannot be opened, and the
    // load returns before the step that drops an overlapped cache entry.
    EXPECT_TRUE(load_overlay(ctx, 1).is_null());
    ctx.overlay.current_overlay_file = "ovwords";
    std::filesystem::remove(tm.host_path("C", "ovwords"));
    EXPECT_FALSE(load_overlay(ctx, 1).is_null());  // a failed load left the cache alone
}

// A load that writes over the cached entry's code or data makes the cache
// forget it; loads elsewhere leave it. A forgotten entry must be read
// again, which fails here because the file is gone by then.
TEST_F(LoadOverlayTest, ALoadOverTheCachedEntryMakesTheCacheForgetIt) {
    // Entry 1 covers code bytes 0 and 1 and data 0x800 to 0x803. Entry 2 meets it in the code,
    // entry 3 in neither part, and entry 4 with data 0x803 to 0x805 in a single byte, which tests
    // the exclusive end of the spans.
    OverlayDescription d;
    d.entries.push_back(raw_entry(1, {0x55, 0xCB}, 0x800, {1, 2, 3, 4}));
    d.entries.push_back(raw_entry(2, {0x55, 0x90, 0xCB}, 0x600));  // the same code place: a form page
    d.entries.push_back(raw_entry(3, {0x55, 0x90, 0xCB}, 0x600, {9}));
    d.entries.back().code_paragraph = 0x100;                          // code and data elsewhere
    d.entries.push_back(raw_entry(4, {0x55, 0xCB}, 0x803, {9, 9, 9}));
    d.entries.back().code_paragraph = 0x100;                          // over the last data byte only
    struct Case { uint16_t other; bool forgets; };
    for (Case c : {Case{2, true}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.other);
        write_overlay("ovwords", d);
        // An entry cached in the round before would answer without a read; each round must start
        // with a real load.
        ctx.overlay.overlay_load_cache = {};
        const FarPtr first = load_overlay(ctx, 1);
        ASSERT_FALSE(first.is_null());
        // This call never fills the cache, but it shares the step that clears it on an overlap.
        ASSERT_FALSE(load_overlay_entry(ctx, "ovwords", c.other).is_null());
        std::filesystem::remove(tm.host_path("C", "ovwords"));
        EXPECT_EQ(load_overlay(ctx, 1).is_null(), c.forgets);
    }
    // Asked for again while the file is there, the entry is whole again.
    write_overlay("ovwords", d);
    // The last round left the cache empty, so this reads the file. Entry 2 then puts 0x90 at code
    // offset 1, and only a second read of entry 1 brings back the 0xCB checked below.
    ASSERT_FALSE(load_overlay(ctx, 1).is_null());
    ASSERT_FALSE(load_overlay_entry(ctx, "ovwords", 2).is_null());
    ASSERT_FALSE(load_overlay(ctx, 1).is_null());
    EXPECT_EQ(tm->memory.read8(FarPtr{1, B}), 0xCB);
}

TEST_F(LoadOverlayTest, AResidentLoadLeavesTheCacheAlone) {
    ASSERT_FALSE(load_overlay(ctx, 1).is_null());
    FarPtr block = tm->heap.allocate(256);
    // The code goes into the heap block instead of the overlay area, and entry 2 has no data, so
    // nothing meets the cached place.
    ASSERT_FALSE(load_entry_at(ctx, "ovwords", 2, uint16_t(block.segment + 1), uint16_t(block.segment + 4)).is_null());
    std::filesystem::remove(tm.host_path("C", "ovwords"));
    EXPECT_FALSE(load_overlay(ctx, 1).is_null());
    tm->heap.free(block);
}

TEST_F(LoadOverlayTest, MissingFileAsksForItsDisketteUntilItIsThere) {
    ctx.files.retry_prompts = 1;
    ctx.overlay.current_overlay_file = "ovgraphs";
    int asked = 0;
    // Runs whenever the program waits for a key. The first "x" leads to a retry that fails again;
    // before the second the file is written, so that retry loads and the loop ends after two
    // questions.
    tm.on_wait([&](TestMachine& t) {
        ++asked;
        EXPECT_TRUE(row_is(t, 23, "Insert GRAPHS diskette, press any key"));
        if (asked == 2) write_overlay("ovgraphs", two_entry());
        t.keys("x");
    });
    const size_t tones_before = tone_count();
    EXPECT_FALSE(load_overlay(ctx, 2).is_null());
    EXPECT_EQ(asked, 2);
    EXPECT_GT(tone_count(), tones_before);
    EXPECT_EQ(ctx.overlay.overlay_load_cache.file_name, "ovgraphs");
}

TEST_F(LoadOverlayTest, EscAtTheDisketteQuestionGivesUp) {
    ctx.files.retry_prompts = 1;
    ctx.overlay.current_overlay_file = "ovart";
    // The attention beep discards keys typed ahead: ESC comes when asked.
    tm.on_wait([](TestMachine& t) { t.keys("<Esc>"); });
    // ESC ends the loop with the null result of the last try and clears the message row, so the
    // question does not stay on the screen.
    EXPECT_TRUE(load_overlay(ctx, 1).is_null());
    EXPECT_TRUE(row_is(tm, 23, ""));
}

// The name is cut to 12 characters after the first two are dropped, so the 14 letters a to n end
// at L. A name of two characters or fewer gives an empty string.
TEST(DisketteName, IsTheNameAfterOvInUpperCase) {
    EXPECT_EQ(diskette_name("ovsystem"), "SYSTEM");
    EXPECT_EQ(diskette_name("ovLayout"), "LAYOUT");
    EXPECT_EQ(diskette_name("ov"), "");
    EXPECT_EQ(diskette_name("ovabcdefghijklmn"), "ABCDEFGHIJKL");
}

}  // namespace
}  // namespace vrx::test
