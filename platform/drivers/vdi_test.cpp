// The virtual device interface and its native drivers: packets, in any
// pieces, draw the picture they say; packets it cannot take are answered
// with a status and dropped, the stream staying in step; META_OUT writes
// the picture as a metafile on the drive, META_IN gives a metafile back as
// the same packets.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/drivers/cgm.h"
#include "platform/drivers/device_drivers.h"
#include "platform/drivers/vdi.h"
#include "tests/harness/test_blocks.h"
#include "tests/harness/test_machine.h"

namespace vrx::drivers {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks the packet interface at two levels: a Vdi fed directly with bytes, and driver entries
// called on a test machine. Most direct tests write packets to a Recorder, close the picture and
// compare what its callback kept. The picture built here is the common sample: picture_packets
// turns it into a stream, and the elements that come back must equal these. The driver tests carry
// the same sample through metafiles on the machine's drive, and look at AX for a count and DX for
// a status.
Picture drawing() {
    Picture p;
    p.lower_left = {0, 0};
    p.upper_right = {8000, 6000};
    p.fonts = {"SWISS"};
    // Colour indexes stay within 1 to 16, because picture_packets folds 0 and anything above 16
    // onto a neighbouring entry and the comparison would then fail. The -5 checks that a negative
    // coordinate survives its trip through an unsigned word.
    p.elements = {LineColour{2}, LineWidth{1.5}, LineType{LineStyle::dot}, Polyline{{{0, 0}, {10, 20}, {-5, 7}}},
                  FillColour{16}, InteriorStyle{Interior::solid}, Polygon{{{1, 1}, {9, 1}, {5, 8}}},
                  Rectangle{{10, 10}, {20, 30}}, Circle{{4000, 3000}, 500}, Arc{{1, 2}, {1, 0}, {0, 1}, 9},
                  Pie{{3, 4}, {0, 1}, {-1, 0}, 7}, TextColour{1}, CharacterHeight{300},
                  TextAlignment{HorizontalAlign::centre, VerticalAlign::base}, TextFont{1},
                  Text{{4000, 5200}, "Sales by region"}, TextAngle{45}, Text{{100, 100}, "North"}};
    return p;
}

// A VDI that keeps the pictures it closes.
struct Recorder {
    std::vector<Picture> closed;
    std::vector<std::string> files;
    // The callback holds this, so a Recorder has to stay where it was built. Its result is the
    // answer the tests expect for the close packet.
    Vdi vdi{[this](const Picture& p, const std::string& f) {
        closed.push_back(p);
        files.push_back(f);
        return VdiStatus::done;
    }};
};

TEST(Vdi, PacketsDrawThePictureTheySay) {
    Recorder r;
    Bytes stream = picture_packets(drawing(), "C:\\DATA\\SALES.CGM");
    Vdi::Answer answer = r.vdi.write(stream);
    EXPECT_EQ(answer.accepted, stream.size());
    EXPECT_EQ(answer.status, VdiStatus::done);
    // An ASSERT, because the lines below index closed[0].
    ASSERT_EQ(r.closed.size(), 1u);
    EXPECT_EQ(r.files[0], "C:\\DATA\\SALES.CGM");
    EXPECT_EQ(r.closed[0].elements, drawing().elements);
    EXPECT_EQ(r.closed[0].fonts, drawing().fonts);
    EXPECT_EQ(r.closed[0].upper_right, (Point{8000, 6000}));
}

// The device driver channel sends a packet's array as a piece of its own,
// and may send anything in any pieces.
TEST(Vdi, APacketMayComeInAnyPieces) {
    Bytes stream = picture_packets(drawing(), "c:sales.cgm");
    // Size 1 splits every word and header; 3 and 7 are odd, so their cuts fall now between words
    // and now inside one.
    for (size_t size : {size_t(1), size_t(3), size_t(7)}) {
        // A new Recorder for each size keeps bytes left from one run out of the next.
        Recorder r;
        for (size_t at = 0; at < stream.size(); at += size) {
            size_t n = std::min(size, stream.size() - at);
            // A piece that ends inside a packet is still accepted whole, so the Vdi must hold the
            // unfinished part until the rest comes.
            EXPECT_EQ(r.vdi.write(std::span(stream).subspan(at, n)).accepted, n) << at;
        }
        ASSERT_EQ(r.closed.size(), 1u) << size;
        EXPECT_EQ(r.closed[0].elements, drawing().elements) << size;
    }
}

TEST(Vdi, TheCommandWordsAreAsTheReadmeTellsThem) {
    Recorder r;
    // Written by hand rather than with picture_packets, so a mistake shared by writer and reader
    // would show. The body is 10 bytes: corners (0, 0) and (8000, 6000), then a file name of
    // length 0.
    Bytes open{0x01, 0x0F, 0x0A, 0x00, 0, 0, 0, 0, 0x40, 0x1F, 0x70, 0x17, 0, 0};
    Bytes circle{0x04, 0x02, 0x06, 0x00, 0xA0, 0x0F, 0xB8, 0x0B, 0xF4, 0x01};
    Bytes close{0x03, 0x0F, 0x00, 0x00};
    for (const Bytes& b : {open, circle, close}) EXPECT_EQ(r.vdi.write(b).status, VdiStatus::done);
    ASSERT_EQ(r.closed.size(), 1u);
    EXPECT_EQ(r.closed[0].elements, (std::vector<Element>{Circle{{4000, 3000}, 500}}));
}

// The palette's colour numbers become the picture's colours: index 0 the
// black page, then entries A to P, black shown light grey as on the screen.
TEST(Vdi, ThePaletteGivesThePicturesColours) {
    Recorder r;
    Bytes palette{0x02, 0x0F, 32, 0};
    // Entry A gets 14, B gets 0 and the other fourteen get 28, which is 16 past a number in the
    // range 0 to 15 and must give the colour of 12.
    for (int k = 0; k < 16; ++k) palette.insert(palette.end(), {uint8_t(k == 0 ? 14 : k == 1 ? 0 : 12 + 16), 0});
    // Sent with no picture open: the palette has to be kept for the picture opened next.
    r.vdi.write(palette);
    r.vdi.write(Bytes{0x01, 0x0F, 0x0A, 0x00, 0, 0, 0, 0, 0x40, 0x1F, 0x70, 0x17, 0, 0});
    r.vdi.write(Bytes{0x03, 0x0F, 0, 0});
    ASSERT_EQ(r.closed.size(), 1u);
    const std::vector<Colour>& c = r.closed[0].colours;
    // The page and the 16 entries.
    ASSERT_EQ(c.size(), 17u);
    EXPECT_EQ(c[0], (Colour{0, 0, 0}));
    EXPECT_EQ(c[1], (Colour{0xFF, 0xFF, 0x55}));  // entry A, 14: yellow
    EXPECT_EQ(c[2], (Colour{0xAA, 0xAA, 0xAA}));  // entry B, 0: light grey
    EXPECT_EQ(c[3], (Colour{0xFF, 0x55, 0x55}));  // entry C, 28: 12, light red
}

// The name also becomes part of the test's name, so it must be unique and keep to letters, digits
// and underscores.
struct RefusedPacket {
    const char* name;
    Bytes packet;
    VdiStatus status;
};

const Bytes open_page{0x01, 0x0F, 0x0A, 0x00, 0, 0, 0, 0, 0x40, 0x1F, 0x70, 0x17, 0, 0};

// The values sit just outside their limits: angle 0x0168 is 360 where 359 is the last, and colour
// 16 is one past P. In text_past_its_packet the packet's own length, 7, is right, but the text
// claims 5 characters and has one. In open_without_area both corners have x 0, so the page has no
// width.
const RefusedPacket refused_packets[] = {
    {"unknown_command", {0x99, 0x09, 0x02, 0x00, 1, 0}, VdiStatus::unknown_command},
    {"circle_without_radius", {0x04, 0x02, 0x04, 0x00, 1, 0, 2, 0}, VdiStatus::bad_length},
    {"circle_with_more", {0x04, 0x02, 0x08, 0x00, 1, 0, 2, 0, 3, 0, 4, 0}, VdiStatus::bad_length},
    {"polyline_of_one_point", {0x01, 0x02, 0x04, 0x00, 1, 0, 2, 0}, VdiStatus::bad_value},
    {"polyline_of_half_a_point", {0x01, 0x02, 0x06, 0x00, 1, 0, 2, 0, 3, 0}, VdiStatus::bad_length},
    {"polygon_of_two_points", {0x02, 0x02, 0x08, 0x00, 1, 0, 2, 0, 3, 0, 4, 0}, VdiStatus::bad_value},
    {"colour_past_p", {0x01, 0x01, 0x02, 0x00, 16, 0}, VdiStatus::bad_value},
    {"line_style_0", {0x03, 0x01, 0x02, 0x00, 0, 0}, VdiStatus::bad_value},
    {"fill_style_2", {0x05, 0x01, 0x02, 0x00, 2, 0}, VdiStatus::bad_value},
    {"alignment_past_bottom", {0x08, 0x01, 0x04, 0x00, 0, 0, 6, 0}, VdiStatus::bad_value},
    {"angle_of_a_whole_turn", {0x0A, 0x01, 0x02, 0x00, 0x68, 0x01}, VdiStatus::bad_value},
    {"angle_without_degrees", {0x0A, 0x01, 0x00, 0x00}, VdiStatus::bad_length},
    {"text_past_its_packet", {0x07, 0x02, 0x07, 0x00, 1, 0, 2, 0, 5, 0, 'a'}, VdiStatus::bad_length},
    {"palette_of_15", {0x02, 0x0F, 30, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                       1, 0, 1, 0, 1, 0, 1, 0}, VdiStatus::bad_length},
    {"open_without_area", {0x01, 0x0F, 0x0A, 0x00, 0, 0, 0, 0, 0, 0, 0x70, 0x17, 0, 0}, VdiStatus::bad_value},
    {"close_with_a_body", {0x03, 0x0F, 0x02, 0x00, 0, 0}, VdiStatus::bad_length},
};

class RefusedPacketTest : public ::testing::TestWithParam<RefusedPacket> {};

// The packet refused, the next one in the same piece is drawn.
TEST_P(RefusedPacketTest, GetsItsStatusAndTheStreamGoesOn) {
    Recorder r;
    // With a picture open, a drawing packet gets the status of its own fault and not no_picture.
    ASSERT_EQ(r.vdi.write(open_page).status, VdiStatus::done);
    Bytes piece = GetParam().packet;
    const Bytes circle{0x04, 0x02, 0x06, 0x00, 1, 0, 2, 0, 3, 0};
    Vdi::Answer refused = r.vdi.write(piece);
    EXPECT_EQ(refused.status, GetParam().status);
    // Nothing counts as accepted, yet the packet's bytes are used up: the circle written next must
    // be read from its header.
    EXPECT_EQ(refused.accepted, 0u);
    EXPECT_EQ(r.vdi.write(circle).status, VdiStatus::done);
    r.vdi.write(Bytes{0x03, 0x0F, 0, 0});
    ASSERT_EQ(r.closed.size(), 1u);
    // The circle alone: the refused packet left no element behind.
    EXPECT_EQ(r.closed[0].elements, (std::vector<Element>{Circle{{1, 2}, 3}}));
}

// Names each case after its table entry, so a failure tells which packet it was.
INSTANTIATE_TEST_SUITE_P(Packets, RefusedPacketTest, ::testing::ValuesIn(refused_packets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vdi, DrawingWithNoPictureOpenIsRefusedAndACloseIsNot) {
    Recorder r;
    // The packet itself is well formed; only the missing picture makes it fail.
    EXPECT_EQ(r.vdi.write(Bytes{0x04, 0x02, 0x06, 0x00, 1, 0, 2, 0, 3, 0}).status, VdiStatus::no_picture);
    EXPECT_EQ(r.vdi.write(Bytes{0x03, 0x0F, 0, 0}).status, VdiStatus::done);
    // The close answered done without running the callback.
    EXPECT_TRUE(r.closed.empty());
}

// A driver's entry called as the device slots call it: function 2 with a
// buffer in the machine's memory; the status in DX.
struct DriverOnMachine : ::testing::Test {
    test::TestMachine tm;
    // Built from tm, so it must be declared after it.
    test::TestBlocks blocks{tm};
    // Leave count at 0 to pass the size of bytes, as a write does; a read passes no bytes and
    // gives in count how many it wants.
    machine::CallResult call(machine::FarPtr entry, uint16_t function, const Bytes& bytes, uint16_t count = 0) {
        // Room for the larger of the two, and one byte more so that the request is never for 0
        // bytes.
        machine::FarPtr buffer = blocks(uint32_t(std::max<size_t>(bytes.size(), count) + 1));
        tm->memory.write_bytes(buffer, bytes);
        // The entry takes its words in this order: function, buffer offset, buffer segment, count.
        std::array<uint16_t, 4> args{function, buffer.offset, buffer.segment,
                                     uint16_t(count ? count : bytes.size())};
        // Kept so that a test can fetch what a read left in the buffer.
        last_buffer = buffer;
        return tm->processor.call(entry, args);
    }
    machine::FarPtr last_buffer;
};

TEST_F(DriverOnMachine, MetaOutWritesThePictureAsAMetafile) {
    machine::FarPtr entry = install_device_driver(tm.machine(), "CGMOUT.DD");
    ASSERT_FALSE(entry.is_null());
    Bytes stream = picture_packets(drawing(), "C:\\SALES.CGM");
    machine::CallResult result = call(entry, 2, stream);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value.ax, stream.size());
    EXPECT_EQ(result.value.dx, uint16_t(VdiStatus::done));
    std::optional<std::string> file = tm.read_host_file("C", "sales.cgm");
    ASSERT_TRUE(file);
    // Checked by reading the metafile back, so the test does not depend on its exact bytes.
    CgmRead read = read_cgm(Bytes(file->begin(), file->end()));
    ASSERT_TRUE(read.picture) << read.error;
    // The picture takes its name from the file name, without drive and extension.
    EXPECT_EQ(read.picture->name, "SALES");
    EXPECT_EQ(read.picture->elements, drawing().elements);
}

// The picture goes in through the machine's whole save: the image it
// replaces stays whole until the new one has its name, and no side file
// is left.
TEST_F(DriverOnMachine, MetaOutReplacesAnImageWhole) {
    // This text is no metafile, so a file that reads as a picture afterwards must be the new one.
    tm.write_host_file("C", "sales.cgm", "the image before");
    machine::FarPtr entry = install_device_driver(tm.machine(), "cgmout.dd");
    machine::CallResult result = call(entry, 2, picture_packets(drawing(), "C:\\SALES.CGM"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.dx, uint16_t(VdiStatus::done));
    std::optional<std::string> file = tm.read_host_file("C", "sales.cgm");
    ASSERT_TRUE(file);
    EXPECT_TRUE(read_cgm(Bytes(file->begin(), file->end())).picture);
    std::vector<std::string> names;
    // Gathers every host file whose name starts with "sales", so a side file of that stem would
    // show as a second name.
    for (const auto& e : std::filesystem::directory_iterator(tm.host_path("C")))
        if (e.path().filename().string().starts_with("sales")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"sales.cgm"});
}

TEST_F(DriverOnMachine, MetaOutThatCannotWriteSaysSo) {
    machine::FarPtr entry = install_device_driver(tm.machine(), "cgmout.dd");
    machine::CallResult result = call(entry, 2, picture_packets(drawing(), "Q:\\NONE\\SALES.CGM"));
    ASSERT_TRUE(result.ok);
    // The packets are well formed, but the write that holds the close reports 0 accepted when the
    // file cannot be made.
    EXPECT_EQ(result.value.ax, 0u);
    EXPECT_EQ(result.value.dx, uint16_t(VdiStatus::not_written));
}

TEST_F(DriverOnMachine, MetaInGivesAMetafileBackAsItsPackets) {
    Picture p = drawing();
    // Only the page and entry A have colours; the last check follows entry A's yellow through the
    // file and the palette packet.
    p.colours = {{0, 0, 0}, {0xFF, 0xFF, 0x55}};
    Bytes cgm = write_cgm(p);
    tm.write_host_file("C", "chart.cgm", std::string(cgm.begin(), cgm.end()));
    tm.write_host_file("C", "text.cgm", "Sales by region\r\n");
    machine::FarPtr entry = install_device_driver(tm.machine(), "cgmin.dd");
    ASSERT_FALSE(entry.is_null());
    auto ask = [&](const std::string& name) {
        // A read picture packet: for the 12 characters of C:\CHART.CGM the body length is 14 and
        // the string length 12. Each goes in one low byte, so names must stay short.
        Bytes packet{0x05, 0x0F, uint8_t(name.size() + 2), 0, uint8_t(name.size()), 0};
        packet.insert(packet.end(), name.begin(), name.end());
        return call(entry, 2, packet).value.dx;
    };
    // A file that is no metafile and a file that does not exist get the same status.
    EXPECT_EQ(ask("C:\\TEXT.CGM"), uint16_t(VdiStatus::invalid_image));
    EXPECT_EQ(ask("C:\\NONE.CGM"), uint16_t(VdiStatus::invalid_image));
    // Asked last, so that the reads below give this file's packets.
    ASSERT_EQ(ask("C:\\CHART.CGM"), uint16_t(VdiStatus::done));
    Recorder r;
    for (;;) {
        // Takes the stream at most 100 bytes at a time, wherever that cuts a packet; the
        // Recorder's Vdi joins the pieces. AX 0 marks the end.
        machine::CallResult got = call(entry, 1, {}, 100);
        ASSERT_TRUE(got.ok);
        if (got.value.ax == 0) break;
        // AX tells how many bytes came, which may be fewer than were asked for.
        Bytes piece(got.value.ax);
        tm->memory.read_bytes(last_buffer, piece);
        r.vdi.write(piece);
    }
    ASSERT_EQ(r.closed.size(), 1u);
    EXPECT_EQ(r.closed[0].elements, p.elements);
    EXPECT_EQ(r.closed[0].colours[1], (Colour{0xFF, 0xFF, 0x55}));
}

TEST_F(DriverOnMachine, AnUnknownFunctionOrAStandInGetsNothing) {
    machine::FarPtr entry = install_device_driver(tm.machine(), "cgmout.dd");
    machine::CallResult result = call(entry, 5, Bytes{1, 2, 3, 4});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.ax, 0u);
    EXPECT_EQ(result.value.dx, uint16_t(VdiStatus::unknown_function));
    // No entry is installed for this name, and the caller learns it from the null pointer.
    EXPECT_TRUE(install_device_driver(tm.machine(), "vga.dd").is_null());
}

}  // namespace
}  // namespace vrx::drivers
