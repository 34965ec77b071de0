// The names of the metafile elements this system writes, for the reasons
// the reader gives.
#include <array>
#include <utility>

#include "platform/drivers/cgm_format.h"

namespace vrx::drivers::cgm {

namespace {

// Gives a readable name for an element's class and id, for use in messages. element_name searches
// this table from the top and falls back to the two numbers when no row matches. The array size
// must equal the number of rows: with fewer rows the remaining entries would be zero codes with
// null names, and a lookup of 0/0 would build a string from a null pointer. Some codes declared in
// cgm_format.h have no row, such as background_colour, which comes out as "element 2/7".
constexpr std::array<std::pair<ElementCode, const char*>, 44> names{{
    {begin_metafile, "BEGIN METAFILE"},
    {end_metafile, "END METAFILE"},
    {begin_picture, "BEGIN PICTURE"},
    {begin_picture_body, "BEGIN PICTURE BODY"},
    {end_picture, "END PICTURE"},
    {metafile_version, "METAFILE VERSION"},
    {metafile_description, "METAFILE DESCRIPTION"},
    {vdc_type, "VDC TYPE"},
    {integer_precision, "INTEGER PRECISION"},
    {real_precision, "REAL PRECISION"},
    {index_precision, "INDEX PRECISION"},
    {colour_precision, "COLOUR PRECISION"},
    {colour_index_precision, "COLOUR INDEX PRECISION"},
    {maximum_colour_index, "MAXIMUM COLOUR INDEX"},
    {colour_value_extent, "COLOUR VALUE EXTENT"},
    {metafile_element_list, "METAFILE ELEMENT LIST"},
    {metafile_defaults_replacement, "METAFILE DEFAULTS REPLACEMENT"},
    {font_list, "FONT LIST"},
    {character_set_list, "CHARACTER SET LIST"},
    {character_coding_announcer, "CHARACTER CODING ANNOUNCER"},
    {scaling_mode, "SCALING MODE"},
    {colour_selection_mode, "COLOUR SELECTION MODE"},
    {line_width_specification_mode, "LINE WIDTH SPECIFICATION MODE"},
    {vdc_extent, "VDC EXTENT"},
    {vdc_integer_precision, "VDC INTEGER PRECISION"},
    {clip_rectangle, "CLIP RECTANGLE"},
    {polyline, "POLYLINE"},
    {text, "TEXT"},
    {polygon, "POLYGON"},
    {rectangle, "RECTANGLE"},
    {circle, "CIRCLE"},
    {circular_arc_centre, "CIRCULAR ARC CENTRE"},
    {circular_arc_centre_close, "CIRCULAR ARC CENTRE CLOSE"},
    {line_type, "LINE TYPE"},
    {line_width, "LINE WIDTH"},
    {line_colour, "LINE COLOUR"},
    {text_font_index, "TEXT FONT INDEX"},
    {text_colour, "TEXT COLOUR"},
    {character_height, "CHARACTER HEIGHT"},
    {character_orientation, "CHARACTER ORIENTATION"},
    {text_alignment, "TEXT ALIGNMENT"},
    {interior_style, "INTERIOR STYLE"},
    {fill_colour, "FILL COLOUR"},
    {colour_table, "COLOUR TABLE"},
}};

}  // namespace

// Class and id are compared together, since ids repeat between classes: 4/4 is TEXT and 5/4 is
// LINE COLOUR.
std::string element_name(ElementCode code) {
    for (const auto& [c, name] : names)
        if (c == code) return name;
    // to_string takes the uint8_t values as integers, so they come out as decimal digits and not
    // as characters: class 4, id 9 gives "element 4/9".
    return "element " + std::to_string(code.element_class) + "/" + std::to_string(code.id);
}

}  // namespace vrx::drivers::cgm
