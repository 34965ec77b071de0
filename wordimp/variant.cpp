// The banner, description and message texts of wordimp and wordimpc.
#include "wordimp/variant.h"

namespace vrx::wordimp {

namespace {

// The strings fill VariantTexts by position: name, banner, description, page-limit message. All
// four are string views, so two swapped entries would still compile. They view string literals,
// which last for the whole run.
const VariantTexts plain_texts{
    "wordimp",
    "\n\n\nWORDIMP  -  Text File to Word Chart Import Utility    REL: 10-20-86\n\n",
    "This program will convert a standard ASCII text file to one or more Voralin\n"
    "Words WDF files.  A template WDF file may be used.  When a template is\n"
    "used, all sizes, colors, tab positions, header/subheader/footnote text and\n"
    "all other general information will be taken from the template definition.\n"
    "The body text will come from the text file being imported.\n\n",
    "Too many pages in source document!",
};

const VariantTexts column_texts{
    "wordimpc",
    "\n\n\nWORDIMPC  -  Text File to Word Chart Import Utility    REL: 10-20-86\n\n",
    "This program will convert a standard ASCII text file to one or more\n"
    "Voralin Words WDF files.  Tab characters will be inserted between columns\n"
    "of data, thus, making the WDF file suitable for use as a column image.\n"
    "A template WDF file may be used.  When a template is used, all sizes,\n"
    "colors, tab positions, header/subheader/footnote text and all other general\n"
    "information will be taken from the template definition.  The body text will\n"
    "come from the text file being imported.\n\n",
    "too many pages in source document!",
};

}  // namespace

const VariantTexts& texts_of(Variant variant) {
    // Any value other than columns gets the plain texts.
    return variant == Variant::columns ? column_texts : plain_texts;
}

}  // namespace vrx::wordimp
