#pragma once
// The includes below keep the callers that found the fonts and text objects
// through this header building.
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
