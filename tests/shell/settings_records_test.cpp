// Every section of the settings image has a record of its own size, and the
// records laid out at their sections' offsets cover the image from the first
// section to the end of the file with no gap and no overlap.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "formats/hpgl_device_settings.h"
#include "formats/path_smoothing_settings.h"
#include "machine/digitise_settings.h"
#include "machine/machine_record.h"
#include "nc/nc_user_text.h"
#include "nc/plotter_output.h"
#include "platform/clearing_params_record.h"
#include "platform/default_only_sections.h"
#include "platform/general_options.h"
#include "platform/guide_lines.h"
#include "platform/nc_output_record.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/view_settings.h"
#include "relief/relief_correction_settings.h"
#include "relief/relief_display_settings.h"
#include "relief/relief_excerpt_settings.h"
#include "reliefmill/relief_mill_settings.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/tool_library.h"
#include "vector/export_menu_settings.h"
#include "vector/intersection_points_section.h"
#include "vector/lg1_options.h"
#include "vector/recent_drawings.h"
#include "vector/relief_projection.h"
#include "vector/scan_settings.h"
#include "vector/text_params.h"

namespace pelo {
namespace {

// One row of the table that pairs a section of the settings image with the record type laid over
// it.
struct SectionRecord {
  // Must equal the row's position in the table; the test stops at the first row where it does not.
  int section;
  std::size_t size;
  // The type's name as text, used only to tell in a failure message which record was being
  // checked.
  const char* record;
};

// Takes the size and the name from the same type, so the two cannot drift apart. RECORD(1,
// ParGuideLines) becomes the row 1, sizeof(ParGuideLines), "ParGuideLines".
#define RECORD(n, type)    \
  SectionRecord {          \
    n, sizeof(type), #type \
  }

// Rows stand in section order without holes, and a new section needs its row at its own place. A
// type may serve several sections: ParGuideLines is used for section 1 and again for the second
// guide lines, ParBlankSection512 for 40 and 41, and ParPathSection for many folders.
constexpr SectionRecord kRecords[] = {
    RECORD(0, ParGeneralOptions),
    RECORD(1, ParGuideLines),
    RECORD(2, ParPlotter),
    RECORD(3, ParViewSettings),
    RECORD(4, ParSection4),
    RECORD(5, ParReliefProjection),
    RECORD(6, ParSection6),
    RECORD(kParClearingSection, ClearingParameters),
    RECORD(kParScanSection, ParScanSettings),
    RECORD(kParDrawingFolderSection, ParPathSection),
    RECORD(kParPictureFolderSection, ParPathSection),
    RECORD(kParExportFolderSection, ParPathSection),
    RECORD(kParFolderSection12, ParPathSection),
    RECORD(kParReliefFolderSection, ParPathSection),
    RECORD(kNcOutputSection, ParNcOutput),
    RECORD(kParToolTableSection, ToolTable),
    RECORD(kParDigitiseSection, ParDigitise),
    RECORD(17, ParSection17),
    RECORD(18, ParSection18),
    RECORD(19, ParSection19),
    RECORD(kParFolderSection20, ParPathSection),
    RECORD(kParExportMenuSection, ParExportMenu),
    RECORD(kMachineSection, ParMachine),
    RECORD(kParPathSmoothingSection, ParPathSmoothing),
    RECORD(24, ParSection24),
    RECORD(kReliefMillingSection, ParReliefMilling),
    RECORD(kParDrawingFileSection, ParPathSection),
    RECORD(27, ParSection27),
    RECORD(28, ParSection28),
    RECORD(29, ParSection29),
    RECORD(30, ParSection30),
    RECORD(31, ParSection31),
    RECORD(32, ParSection32),
    RECORD(33, ParSection33),
    RECORD(kParTextEditorSection, ParPathSection),
    RECORD(35, ParSection35),
    RECORD(36, ParSection36),
    RECORD(kIntersectionSection, IntersectionSectionRecord),
    RECORD(kParTextParamsSection, TextObjectRecord),
    RECORD(kParFolderSection39, ParPathSection),
    RECORD(40, ParBlankSection512),
    RECORD(41, ParBlankSection512),
    RECORD(kParArcFeedSection, ParArcFeed),
    RECORD(43, ParSection43),
    RECORD(kParSecondGuideLinesSection, ParGuideLines),
    RECORD(45, ParSection45),
    RECORD(46, ParSection46),
    RECORD(47, ParSection47),
    RECORD(kParReliefCorrectionSection, ParReliefCorrection),
    RECORD(kParFolderSection49, ParPathSection),
    RECORD(kParImportFolderSection, ParPathSection),
    RECORD(kParLdpFilterSection, ParPathSection),
    RECORD(52, ParSection52),
    RECORD(53, ParSection53),
    RECORD(54, ParSection54),
    RECORD(55, ParSection55),
    RECORD(kParNcUserTextSection, ParNcUserText),
    RECORD(57, ParSection57),
    RECORD(kParReliefDisplaySection, ReliefDisplaySettings),
    RECORD(59, ParSection59),
    RECORD(60, ParSection60),
    RECORD(kParToolLibraryFolderSection, ParPathSection),
    RECORD(62, ParSection62),
    RECORD(63, ParSection63),
    RECORD(kParRecentDrawingsSection, ParRecentDrawings),
    RECORD(65, ParSection65),
    RECORD(66, ParSection66),
    RECORD(kParFolderSection67, ParPathSection),
    RECORD(68, ParSection68),
    RECORD(69, ParPathExport),
    RECORD(70, ParSection70),
    RECORD(kParLg1OptionsSection, ParLg1Options),
    RECORD(kParReliefExcerptSection, ParReliefExcerpt),
    RECORD(kParFolderSection73, ParPathSection),
    RECORD(kParUserPaletteSection, UserPaletteSection),
    RECORD(kParHpglDeviceSection, ParHpglDevice),
    RECORD(76, ParSection76),
    RECORD(77, ParSection77),
    RECORD(78, ParSection78),
    RECORD(79, ParSection79),
};

#undef RECORD

// Walks the table with a running offset that grows by the size of each record. If a section starts
// exactly where the records before it end, there is neither a gap nor an overlap. With records of
// 10 and 20 bytes, for example, sections 1 and 2 would have to start 10 and 30 bytes behind the
// header.
TEST(SettingsRecords, CoverTheImageWithoutGapOrOverlap) {
  // Fatal, because with a row too few or too many the walk could not match the sections one to
  // one.
  ASSERT_EQ(std::size(kRecords), static_cast<std::size_t>(kParSectionCount));
  // Section 0 starts directly behind the file header, so the walk does too.
  std::size_t at = kParHeaderSize;
  for (std::size_t i = 0; i < std::size(kRecords); ++i) {
    const SectionRecord& r = kRecords[i];
    // Adds the record's name to any failure in this pass of the loop.
    SCOPED_TRACE(r.record);
    // Also fatal: once a row is out of place, the sizes added up so far say nothing about the
    // sections that follow.
    ASSERT_EQ(r.section, static_cast<int>(i)) << "records out of section order";
    EXPECT_EQ(static_cast<std::size_t>(ParSectionOffset(static_cast<std::int16_t>(r.section))), at);
    EXPECT_EQ(static_cast<std::size_t>(ParSectionSize(r.section)), r.size);
    // Adds the record's own size, not the section's. A record of the wrong size therefore shifts
    // the expected offset of all later sections as well, and the first failure reported is the one
    // to look at.
    at += r.size;
  }
  EXPECT_EQ(at, static_cast<std::size_t>(kParTotalSize));
  // The section count is itself a valid argument and gives the end of the image, so the end of the
  // last section can be computed as the start of the next, like that of any other.
  EXPECT_EQ(ParSectionOffset(kParSectionCount), kParTotalSize);
}

}  // namespace
}  // namespace pelo
