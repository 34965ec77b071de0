// The binary metafile (the computer graphics metafile's binary encoding,
// version 1) as the machine's metafile drivers write and read it.
//
// Every element starts with a 16-bit command header, big-endian:
//   bits 15-12  the element's class     bits 11-5  its id in the class
//   bits 4-0    the length of its parameters in bytes, 0 to 30; 31 says a
//               long form follows: a word whose bit 15 tells that another
//               partition follows and whose bits 14-0 give this one's length
// The parameters follow, padded with one zero byte to an even length.
// Parameters, at the metafile's default precisions:
//   integer, index, enumerated, device coordinate: 16-bit signed, big-endian
//   colour index: 8 bits          direct colour: red, green, blue, 8 bits each
//   real: fixed point, a 16-bit signed whole part then a 16-bit fraction
//   string: a length byte (255: a 16-bit length follows), then the bytes
//
// Example: LINE COLOUR 3 is the header 0x5081 (class 5, id 4, length 1),
// then 03 and a pad byte: 50 81 03 00. CIRCLE at (100, 200) of radius 50 is
// 41 86 00 64 00 C8 00 32.
//
// A metafile as the drivers write it:
//   BEGIN METAFILE name, METAFILE VERSION 1, METAFILE DESCRIPTION,
//   METAFILE ELEMENT LIST (the drawing set), FONT LIST,
//   BEGIN PICTURE, COLOUR SELECTION MODE indexed, VDC EXTENT (the page
//   widened to 16:9 when it is narrower, the page in its middle),
//   BEGIN PICTURE BODY, CLIP RECTANGLE the page (when the extent was
//   widened), COLOUR TABLE from index 0, the elements (a text
//   not level after its CHARACTER ORIENTATION: the up vector x, y, then the
//   base vector x, y, as VDC),
//   END PICTURE, END METAFILE.
#pragma once

#include <cstdint>
#include <string>

namespace vrx::drivers::cgm {

struct ElementCode {
    uint8_t element_class;
    uint8_t id;
    bool operator==(const ElementCode&) const = default;
};

// Delimiters.
inline constexpr ElementCode begin_metafile{0, 1}, end_metafile{0, 2}, begin_picture{0, 3},
    begin_picture_body{0, 4}, end_picture{0, 5};
// The metafile descriptor.
inline constexpr ElementCode metafile_version{1, 1}, metafile_description{1, 2}, vdc_type{1, 3},
    integer_precision{1, 4}, real_precision{1, 5}, index_precision{1, 6}, colour_precision{1, 7},
    colour_index_precision{1, 8}, maximum_colour_index{1, 9}, colour_value_extent{1, 10},
    metafile_element_list{1, 11}, metafile_defaults_replacement{1, 12}, font_list{1, 13},
    character_set_list{1, 14}, character_coding_announcer{1, 15};
// The picture descriptor.
inline constexpr ElementCode scaling_mode{2, 1}, colour_selection_mode{2, 2},
    line_width_specification_mode{2, 3}, marker_size_specification_mode{2, 4},
    edge_width_specification_mode{2, 5}, vdc_extent{2, 6}, background_colour{2, 7};
// Control.
inline constexpr ElementCode vdc_integer_precision{3, 1}, clip_rectangle{3, 5};
// Graphical primitives.
inline constexpr ElementCode polyline{4, 1}, text{4, 4}, polygon{4, 7}, rectangle{4, 11}, circle{4, 12},
    circular_arc_centre{4, 15}, circular_arc_centre_close{4, 16};
// Attributes.
inline constexpr ElementCode line_type{5, 2}, line_width{5, 3}, line_colour{5, 4}, text_font_index{5, 10},
    text_colour{5, 14}, character_height{5, 15}, character_orientation{5, 16}, text_alignment{5, 18}, interior_style{5, 22},
    fill_colour{5, 23}, colour_table{5, 34};

inline constexpr uint16_t long_form = 31;              // in the header's length bits
inline constexpr uint16_t more_partitions = 0x8000;    // in a long form's length word
inline constexpr uint16_t max_partition = 0x7FFE;      // even, so no pad falls inside an element
inline constexpr uint8_t long_string = 255;
inline constexpr int16_t version = 1;
inline constexpr int16_t drawing_set = 0;              // in the element list, after the class -1
inline constexpr int16_t indexed_colour = 0;
inline constexpr int16_t final_text = 1;
inline constexpr int16_t pie_closure = 0;
// The shape of the extent: today's presentation programs lay a metafile's
// extent over a 16:9 page, so a narrower page goes in the middle of a
// 16:9 extent and the clip rectangle tells where it stands.
inline constexpr int extent_width = 16, extent_height = 9;
// The length of the orientation's vectors: enough for a whole degree to
// come back the same.
inline constexpr double orientation_length = 10000;

// The element's name as the standard gives it ("LINE COLOUR"), or its
// class and id ("element 4/9") for one this system does not write.
std::string element_name(ElementCode code);

}  // namespace vrx::drivers::cgm
