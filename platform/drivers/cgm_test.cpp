// The metafile drivers' format: every element written and read back, the
// bytes of a few against the standard's encoding, and damaged files refused
// with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/drivers/cgm.h"

namespace vrx::drivers {
namespace {

using Bytes = std::vector<uint8_t>;

// One raw element: its header (short or long form), parameters and pad.
Bytes raw(int element_class, int id, const Bytes& parameters) {
    Bytes out;
    // Class in the top four bits, id in the seven below, the last five left for the length: class
    // 5, id 16 with eight parameter bytes gives 0x5208.
    uint16_t head = uint16_t(element_class << 12 | id << 5);
    // Length 31 in those five bits marks the long form, so a list of exactly 31 bytes already
    // needs it.
    if (parameters.size() < 31) {
        head |= uint16_t(parameters.size());
        out = {uint8_t(head >> 8), uint8_t(head)};
    } else {
        head |= 31;
        // The long form here is a single partition. The top bit of its length word means that
        // another follows, so the list has to stay below 0x8000 bytes.
        out = {uint8_t(head >> 8), uint8_t(head), uint8_t(parameters.size() >> 8), uint8_t(parameters.size())};
    }
    out.insert(out.end(), parameters.begin(), parameters.end());
    // The pad keeps the next header on an even offset. It is not counted in the length; the reader
    // skips it by the length being odd.
    if (parameters.size() % 2) out.push_back(0);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    // Parts are laid end to end in the order given. An empty part adds no bytes, which lets
    // file_with_body() leave out its optional ones.
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The frame of a file around a body: BEGIN METAFILE "t", METAFILE
// VERSION 1, more of the metafile's descriptor, BEGIN PICTURE "t", more of
// the picture's descriptor, VDC EXTENT, BEGIN PICTURE BODY, the body, END
// PICTURE, END METAFILE.
Bytes file_with_body(const Bytes& body, const Bytes& descriptor = {}, const Bytes& picture_descriptor = {}) {
    // The two optional parts land where the reader is in its descriptor and its picture
    // descriptor, so a test can aim an element at either. The extent is (0,0) (8000,6000), the
    // page that tests compare with when no clip rectangle replaces it.
    return join({raw(0, 1, {1, 't'}), raw(1, 1, {0, 1}), descriptor, raw(0, 3, {1, 't'}), picture_descriptor,
                 raw(2, 6, {0, 0, 0, 0, 0x1F, 0x40, 0x17, 0x70}), raw(0, 4, {}), body, raw(0, 5, {}),
                 raw(0, 2, {})});
}

Picture sample_picture() {
    // No elements are set: each test adds its own. The page is 4:3, narrower than 16:9, so a round
    // trip also goes through the widened extent and back.
    Picture p;
    p.name = "sales";
    p.description = "word chart sales.wdf";
    p.fonts = {"SWISS", "DUTCH"};
    p.lower_left = {0, 0};
    p.upper_right = {8000, 6000};
    p.colours = {{0, 0, 0}, {0xFF, 0xFF, 0x55}, {0x55, 0xFF, 0xFF}, {0xAA, 0x00, 0xAA}};
    return p;
}

// One element and the name its test runs under. The name becomes part of a googletest name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct ElementRow {
    const char* name;
    Element element;
};

// Values are picked for the encoding's edges. The widths are exact in 65536ths, so they compare
// equal: 2.5 has the fraction 0x8000, which comes out wrong if read as signed. The rectangle's
// second corner lies left of its first and must not be sorted. A text of 300 characters does not
// fit a one-byte length and takes the word after it. AWholePictureReadsBackInOrder also writes
// these rows as one picture, in this order.
const ElementRow element_rows[] = {
    {"line_colour", LineColour{3}},
    {"line_width", LineWidth{2.5}},
    {"line_width_fraction", LineWidth{0.25}},
    {"line_type", LineType{LineStyle::dash_dot}},
    {"fill_colour", FillColour{255}},
    {"interior_style", InteriorStyle{Interior::solid}},
    {"text_colour", TextColour{2}},
    {"character_height", CharacterHeight{420}},
    {"text_alignment", TextAlignment{HorizontalAlign::centre, VerticalAlign::base}},
    {"text_font", TextFont{2}},
    {"text_angle", TextAngle{45}},
    {"text_angle_upright", TextAngle{90}},
    {"text_angle_falling", TextAngle{315}},
    {"text_angle_level", TextAngle{0}},
    {"polyline", Polyline{{{0, 0}, {100, -200}, {8000, 6000}}}},
    {"polygon", Polygon{{{10, 10}, {500, 10}, {250, 400}}}},
    {"rectangle", Rectangle{{100, 100}, {-300, 2000}}},
    {"circle", Circle{{4000, 3000}, 1500}},
    {"arc", Arc{{4000, 3000}, {1, 0}, {0, -1}, 900}},
    {"pie", Pie{{4000, 3000}, {-10, 5}, {10, 5}, 1200}},
    {"text", Text{{400, 5200}, "Sales by region"}},
    {"text_empty", Text{{0, 0}, ""}},
    {"text_long", Text{{0, 0}, std::string(300, 'x')}},
};

class ElementRoundTrip : public ::testing::TestWithParam<ElementRow> {};

// The whole picture is compared, not just the element, so a lost name, font, colour or page corner
// fails here too.
TEST_P(ElementRoundTrip, ReadsBackAsWritten) {
    Picture picture = sample_picture();
    picture.elements = {GetParam().element};
    CgmRead back = read_cgm(write_cgm(picture));
    // ASSERT rather than EXPECT, because the next line dereferences the optional; the reader's
    // reason is printed when it is empty.
    ASSERT_TRUE(back.picture) << back.error;
    EXPECT_EQ(*back.picture, picture);
}

// The generator names each case after its row, so a failure shows the element and not an index.
INSTANTIATE_TEST_SUITE_P(Elements, ElementRoundTrip, ::testing::ValuesIn(element_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole degree comes back the same through the orientation's vectors,
// which stand as the standard has them: the up vector a quarter turn
// counter-clockwise from the base vector.
TEST(CgmWriter, EveryWholeDegreeOfATextReadsBackTheSame) {
    // The loop stops at 359 because the reader folds angles into 0 to 359, and 360 would come back
    // as 0. For 315 the base vector points right and down, atan2 gives -45, and the fold makes it
    // 315 again.
    for (int16_t degrees = 0; degrees < 360; ++degrees) {
        Picture picture = sample_picture();
        // The text after the angle shows that the orientation's parameters end where the next
        // element begins.
        picture.elements = {TextAngle{degrees}, Text{{100, 100}, "North"}};
        CgmRead back = read_cgm(write_cgm(picture));
        ASSERT_TRUE(back.picture) << back.error;
        EXPECT_EQ(back.picture->elements, picture.elements) << degrees;
    }
    // Reading back cannot prove the up vector: the reader takes the angle from the base vector and
    // only refuses an up vector of no length. Its direction is therefore checked in the bytes.
    Picture picture = sample_picture();
    picture.elements = {TextAngle{90}};
    const Bytes bytes = write_cgm(picture);
    const Bytes upright = raw(5, 16, {0xD8, 0xF0, 0, 0, 0, 0, 0x27, 0x10});  // up (-10000, 0), base (0, 10000)
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), upright.begin(), upright.end()), bytes.end());
}

TEST(CgmWriter, AWholePictureReadsBackInOrder) {
    Picture picture = sample_picture();
    // With elements back to back, a wrong length or a missing pad in one of them would throw off
    // the next. Repeated settings, such as the two line widths, must stay separate and in order.
    for (const ElementRow& row : element_rows) picture.elements.push_back(row.element);
    CgmRead back = read_cgm(write_cgm(picture));
    ASSERT_TRUE(back.picture) << back.error;
    EXPECT_EQ(*back.picture, picture);
}

// A point list too long for one partition goes in several.
TEST(CgmWriter, ALongPolylineGoesInPartitions) {
    Picture picture = sample_picture();
    Polyline line;
    // 10000 points of four bytes make 40000, more than the 32767 one partition can hold. Both
    // coordinates stay within 16 bits, down to -9999.
    for (int i = 0; i < 10000; ++i) line.points.push_back({int16_t(i), int16_t(-i)});
    picture.elements = {line};
    Bytes bytes = write_cgm(picture);
    CgmRead back = read_cgm(bytes);
    ASSERT_TRUE(back.picture) << back.error;
    EXPECT_EQ(*back.picture, picture);
    // POLYLINE in the long form, its first partition followed by another.
    const Bytes first_partition{0x40, 0x3F, 0xFF, 0xFE};
    // 0x403F is class 4, id 1 with the long-form length; 0xFFFE is the more-partitions bit over a
    // length of 32766. That length is even, so no pad follows, but it is no multiple of four: the
    // point after the first 8191 is split between partitions, and the reader must join them before
    // it decodes points.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), first_partition.begin(), first_partition.end()), bytes.end());
}

// The bytes against the standard's binary encoding.
TEST(CgmWriter, WritesTheStandardEncoding) {
    // Page, fonts and description keep the defaults of Picture, and the expected bytes depend on
    // them: a page of 8000 by 6000, an empty description and no font list.
    Picture picture;
    picture.name = "a";
    picture.colours = {{0, 0, 0}, {0xFF, 0x55, 0x55}};
    picture.elements = {LineColour{3}, Circle{{100, 200}, 50}, LineWidth{1.5}, Text{{1, 2}, "Hi"}};
    // The lengths leave out the pads: the text's header 0x4089 says 9, for four bytes of point,
    // two of the final flag, one of string length and two of characters, with a pad after them.
    // The clip rectangle carries the true page, since the extent is widened. It has to come before
    // the first drawing element, or the reader would not take it as the page.
    const Bytes expected = {
        0x00, 0x22, 0x01, 'a',                          // BEGIN METAFILE "a"
        0x10, 0x22, 0x00, 0x01,                         // METAFILE VERSION 1
        0x10, 0x41, 0x00, 0x00,                         // METAFILE DESCRIPTION "", padded
        0x11, 0x66, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x00, // METAFILE ELEMENT LIST: the drawing set
        0x00, 0x62, 0x01, 'a',                          // BEGIN PICTURE "a"
        0x20, 0x42, 0x00, 0x00,                         // COLOUR SELECTION MODE indexed
        0x20, 0xC8, 0xFA, 0xCA, 0x00, 0x00, 0x24, 0x76, 0x17, 0x70,  // VDC EXTENT (-1334,0) (9334,6000)
        0x00, 0x80,                                     // BEGIN PICTURE BODY
        0x30, 0xA8, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x40, 0x17, 0x70,  // CLIP RECTANGLE (0,0) (8000,6000)
        0x54, 0x47, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x55, 0x55, 0x00,  // COLOUR TABLE from 0
        0x50, 0x81, 0x03, 0x00,                         // LINE COLOUR 3
        0x41, 0x86, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x32, // CIRCLE (100,200) 50
        0x50, 0x64, 0x00, 0x01, 0x80, 0x00,             // LINE WIDTH 1.5
        0x40, 0x89, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x02, 'H', 'i', 0x00,  // TEXT (1,2) final "Hi"
        0x00, 0xA0,                                     // END PICTURE
        0x00, 0x40,                                     // END METAFILE
    };
    // The whole file is compared, so an element added, dropped or moved by the writer needs a
    // change here as well.
    EXPECT_EQ(write_cgm(picture), expected);
}

// The corners of the file's VDC EXTENT.
std::pair<Point, Point> extent_in(const Bytes& bytes) {
    // Class 2, id 6, length 8. The search takes the first place these two bytes occur and does not
    // walk the elements, so the strings before the extent must not contain them.
    const Bytes head{0x20, 0xC8};
    auto at = std::search(bytes.begin(), bytes.end(), head.begin(), head.end());
    EXPECT_LE(at + 10, bytes.end());
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value,
    // hence the explicit return before any coordinate is read.
    if (at + 10 > bytes.end()) return {};
    // The k-th coordinate after the two header bytes, high byte first. The cast restores the sign:
    // 0xFA 0xCA is -1334.
    auto word = [&](int k) { return int16_t(at[2 + 2 * k] << 8 | at[3 + 2 * k]); };
    return {Point{word(0), word(1)}, Point{word(2), word(3)}};
}

// The corners are kept in the page's own direction, so lower_left may lie to the right of or above
// upper_right.
struct ExtentRow {
    const char* name;
    Point lower_left, upper_right;      // the page
    Point extent_low, extent_high;      // the extent written
};

// A page 6000 high needs a width of 10666.7 for 16:9. At 8000 wide it lacks 2666.7, or 1333.3 a
// side, rounded up to 1334: from -1334 to 9334. A page already that wide or wider stays as it is,
// and a reversed one grows outward in its own direction. In the last row the wanted width exceeds
// 16 bits, so both sides stop at the coordinate limits.
const ExtentRow extent_rows[] = {
    {"four_by_three", {0, 0}, {8000, 6000}, {-1334, 0}, {9334, 6000}},
    {"taller_than_wide", {0, 0}, {8000, 9000}, {-4000, 0}, {12000, 9000}},
    {"sixteen_by_nine", {0, 0}, {16000, 9000}, {0, 0}, {16000, 9000}},
    {"wider_than_sixteen_by_nine", {0, 0}, {20000, 6000}, {0, 0}, {20000, 6000}},
    {"running_leftward", {8000, 0}, {0, 6000}, {9334, 0}, {-1334, 6000}},
    {"running_downward", {0, 6000}, {8000, 0}, {-1334, 6000}, {9334, 0}},
    {"at_the_coordinates_end", {-30000, -30000}, {30000, 30000}, {-32768, -30000}, {32767, 30000}},
};

class PageExtent : public ::testing::TestWithParam<ExtentRow> {};

// Today's presentation programs lay the extent over a 16:9 page: a
// narrower page stands in the middle of a 16:9 extent, and reads back as
// the page it is.
TEST_P(PageExtent, IsWidenedTo16By9AndReadsBackAsThePage) {
    const ExtentRow& row = GetParam();
    Picture picture = sample_picture();
    picture.lower_left = row.lower_left;
    picture.upper_right = row.upper_right;
    // A line from corner to corner shows that the widening leaves the drawing's own coordinates
    // alone.
    picture.elements = {Polyline{{row.lower_left, row.upper_right}}};
    const Bytes bytes = write_cgm(picture);
    const auto [low, high] = extent_in(bytes);
    EXPECT_EQ(low, row.extent_low);
    EXPECT_EQ(high, row.extent_high);
    CgmRead back = read_cgm(bytes);
    ASSERT_TRUE(back.picture) << back.error;
    // The reader first takes the wide extent as the page, then the clip rectangle ahead of the
    // drawing puts the true one back.
    EXPECT_EQ(*back.picture, picture);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageExtent, ::testing::ValuesIn(extent_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a clip rectangle before the drawing is the page; one after it
// limits a part of the drawing, which is drawn whole.
TEST(CgmReader, AClipRectangleAfterTheDrawingLeavesThePage) {
    const Bytes clip = raw(3, 5, {0, 0, 0, 0, 0x03, 0xE8, 0x03, 0xE8});  // (0,0) (1000,1000)
    const Bytes line = raw(4, 1, {0, 0, 0, 0, 0, 9, 0, 9});
    // No element has been kept yet when the clip arrives, so it replaces the frame's extent.
    CgmRead first = read_cgm(file_with_body(join({clip, line})));
    ASSERT_TRUE(first.picture) << first.error;
    EXPECT_EQ(first.picture->upper_right, (Point{1000, 1000}));
    // Now the line is already in the picture. The test is whether the element list is empty, so a
    // kept setting such as a line colour ahead of the clip would have the same effect.
    CgmRead later = read_cgm(file_with_body(join({line, clip})));
    ASSERT_TRUE(later.picture) << later.error;
    EXPECT_EQ(later.picture->upper_right, (Point{8000, 6000}));
    EXPECT_EQ(later.picture->elements.size(), 1u);
}

TEST(CgmReader, PassesOverElementsItDoesNotDraw) {
    // POLYMARKER and MARKER COLOUR between two lines.
    Bytes bytes = file_with_body(join({raw(5, 4, {1}), raw(4, 3, {0, 1, 0, 2}), raw(5, 8, {2}),
                                       raw(4, 1, {0, 0, 0, 0, 0, 9, 0, 9})}));
    CgmRead back = read_cgm(bytes);
    ASSERT_TRUE(back.picture) << back.error;
    // The marker elements leave no trace and cause no error: body_element() returns nothing for
    // them without reading their parameters.
    std::vector<Element> expected{LineColour{1}, Polyline{{{0, 0}, {9, 9}}}};
    EXPECT_EQ(back.picture->elements, expected);
}

TEST(CgmReader, EveryShorterFileIsRefused) {
    Picture picture = sample_picture();
    for (const ElementRow& row : element_rows) picture.elements.push_back(row.element);
    Bytes bytes = write_cgm(picture);
    // The full size is left out, since that file reads. A picture is returned only once END
    // METAFILE is reached, and that is the last element written, so even one missing byte must
    // fail. A cut just before a pad byte passes that element and fails at the next header.
    for (size_t size = 0; size < bytes.size(); ++size) {
        CgmRead back = read_cgm(std::span(bytes.data(), size));
        EXPECT_FALSE(back.picture) << "cut at " << size;
        EXPECT_FALSE(back.error.empty()) << "cut at " << size;
    }
}

// The reason is only a part of the expected message, so a row need not repeat the full wording. It
// must not be empty, as an empty string is found in any message.
struct DamagedRow {
    const char* name;
    Bytes bytes;
    const char* reason;
};

// The point (1,2): too little for a polyline, and a circle's centre with no radius after it. It is
// defined above the table because the table's rows copy it as they are built.
const Bytes one_point = {0, 1, 0, 2};

// Rows about the order of a file's parts build their own sequence; the others put one bad element
// into file_with_body(). "X is damaged" is the reader's message when parameters do not fit, while
// the other reasons come from explicit refusals. In long_form_past_the_end a partition promises
// 4096 bytes and two follow, so it is cut short before its place is checked. In
// colour_table_past_index_255 the first colour fills index 255 and the second would need 256.
const DamagedRow damaged_rows[] = {
    {"empty", {}, "not a metafile"},
    {"text_file", Bytes{'H', 'e', 'a', 'd', 'e', 'r', '\r', '\n'}, "not a metafile"},
    {"begins_with_a_picture", join({raw(0, 3, {1, 't'}), raw(0, 2, {})}), "not a metafile"},
    {"name_runs_past_its_element", join({raw(0, 1, {5, 't'}), raw(0, 2, {})}), "name is damaged"},
    {"no_end_of_metafile", join({raw(0, 1, {1, 't'}), raw(0, 3, {1, 't'}), raw(0, 4, {}), raw(0, 5, {})}),
     "cut short"},
    {"long_form_past_the_end", join({raw(0, 1, {1, 't'}), Bytes{0x40, 0x3F, 0x10, 0x00, 0, 0}}), "cut short"},
    {"no_picture", join({raw(0, 1, {1, 't'}), raw(0, 2, {})}), "holds no picture"},
    {"version_zero", join({raw(0, 1, {1, 't'}), raw(1, 1, {0, 0}), raw(0, 2, {})}), "version is below one"},
    {"two_pictures",
     join({raw(0, 1, {1, 't'}), raw(0, 3, {0}), raw(0, 4, {}), raw(0, 5, {}), raw(0, 3, {0}), raw(0, 4, {}),
           raw(0, 5, {}), raw(0, 2, {})}),
     "more than one picture"},
    {"drawing_before_the_picture", join({raw(0, 1, {1, 't'}), raw(4, 1, {0, 0, 0, 0, 0, 1, 0, 1}), raw(0, 2, {})}),
     "POLYLINE stands before the picture"},
    {"drawing_in_the_descriptor",
     join({raw(0, 1, {1, 't'}), raw(0, 3, {0}), raw(4, 12, {0, 0, 0, 0, 0, 1}), raw(0, 4, {}), raw(0, 5, {}),
           raw(0, 2, {})}),
     "CIRCLE stands in the picture's descriptor"},
    {"descriptor_in_the_body", file_with_body(raw(1, 13, {1, 'A'})), "FONT LIST stands in the picture's body"},
    {"end_of_picture_missing", join({raw(0, 1, {1, 't'}), raw(0, 3, {0}), raw(0, 4, {}), raw(0, 2, {})}),
     "its picture has no end"},
    {"polyline_of_one_point", file_with_body(raw(4, 1, one_point)), "POLYLINE is damaged"},
    {"polyline_of_a_point_and_a_half", file_with_body(raw(4, 1, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5})),
     "POLYLINE is damaged"},
    {"polygon_of_two_points", file_with_body(raw(4, 7, {0, 1, 0, 2, 0, 3, 0, 4})), "POLYGON is damaged"},
    {"circle_without_radius", file_with_body(raw(4, 12, one_point)), "CIRCLE is damaged"},
    {"text_runs_past_its_element", file_with_body(raw(4, 4, {0, 1, 0, 2, 0, 1, 9, 'a', 'b'})), "TEXT is damaged"},
    {"colour_table_of_a_colour_and_a_half", file_with_body(raw(5, 34, {0, 1, 2, 3, 4})), "COLOUR TABLE is damaged"},
    {"colour_table_past_index_255", file_with_body(raw(5, 34, {255, 1, 2, 3, 4, 5, 6})), "past the last index"},
    {"orientation_cut_short", file_with_body(raw(5, 16, {0, 0, 0x27, 0x10, 0x27, 0x10})),
     "CHARACTER ORIENTATION is damaged"},
    {"orientation_without_base", file_with_body(raw(5, 16, {0, 0, 0x27, 0x10, 0, 0, 0, 0})),
     "CHARACTER ORIENTATION is damaged"},
    {"orientation_without_up", file_with_body(raw(5, 16, {0, 0, 0, 0, 0x27, 0x10, 0, 0})),
     "CHARACTER ORIENTATION is damaged"},
    {"line_colour_without_index", file_with_body(raw(5, 4, {})), "LINE COLOUR is damaged"},
    {"direct_colours", file_with_body({}, {}, raw(2, 2, {0, 1})), "precision or mode"},
    {"absolute_line_widths", file_with_body({}, {}, raw(2, 3, {0, 0})), "precision or mode"},
    {"real_coordinates", file_with_body({}, raw(1, 3, {0, 1})), "precision or mode"},
    {"coordinates_of_32_bits", file_with_body(raw(3, 1, {0, 32})), "precision or mode"},
    {"colour_indices_of_16_bits", file_with_body({}, raw(1, 8, {0, 16})), "precision or mode"},
    {"floating_reals", file_with_body({}, raw(1, 5, {0, 0, 0, 9, 0, 23})), "precision or mode"},
    {"clip_rectangle_cut_short", file_with_body(raw(3, 5, {0, 0, 0, 0, 0x03, 0xE8})), "CLIP RECTANGLE is damaged"},
    {"clip_rectangle_without_area", file_with_body(raw(3, 5, {0, 0, 0, 0, 0x03, 0xE8, 0, 0})), "no area"},
    {"page_without_area",
     join({raw(0, 1, {1, 't'}), raw(0, 3, {0}), raw(2, 6, {0, 0, 0, 0, 0, 0, 0x17, 0x70}), raw(0, 4, {}),
           raw(0, 5, {}), raw(0, 2, {})}),
     "no area"},
};

class DamagedFile : public ::testing::TestWithParam<DamagedRow> {};

TEST_P(DamagedFile, IsRefusedWithItsReason) {
    CgmRead back = read_cgm(GetParam().bytes);
    EXPECT_FALSE(back.picture);
    // If a file were read after all, its error would be empty and this check would fail too.
    EXPECT_NE(back.error.find(GetParam().reason), std::string::npos) << back.error;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(damaged_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame the damaged rows stand in reads as a picture of its own, so
// each row fails for its own fault.
TEST(CgmReader, TheDamagedRowsFrameIsAPicture) {
    // Two points are the fewest a polyline may have, one more than in polyline_of_one_point.
    CgmRead back = read_cgm(file_with_body(raw(4, 1, {0, 1, 0, 2, 0, 3, 0, 4})));
    ASSERT_TRUE(back.picture) << back.error;
    // The frame has no clip rectangle, so the page is its VDC EXTENT.
    EXPECT_EQ(back.picture->upper_right, (Point{8000, 6000}));
}

}  // namespace
}  // namespace vrx::drivers
