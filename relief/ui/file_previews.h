#pragma once
// Small pictures of a file's content for the preview box of the file dialog
// and the twelve boxes of the library browser: one drawer per kind of file
// (path drawings, drawing files with their texts, reliefs, pictures,
// meshes, foreign programs, project notes). Each reads only what it needs,
// checks every header field it uses against the file's size and never
// changes the file; a damaged file shows the background or the error mark.
#include <cstdint>
#include <string>

#include "dialogs/form_controls.h"
#include "platform/drawing.h"
#include "relief/relief_view_state.h"

namespace pelo {

// The rectangle a drawer may fill, in pixels of the current drawing context.
struct PreviewBox {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
};

// The STL preview rasterises through MeshRasterHook (relief/mesh_import_state.h)
// into a scratch relief of its own; while the hook is empty it shows only its
// background.
inline constexpr const char* kStlPreviewRelief = "RELARv.TMR";
// The path file the SOR preview draws from.
inline constexpr const char* kSorPreviewPaths = "VekAR2.TMP";
// The preview of a file of this size or larger shows "*too big*".
inline constexpr std::int64_t kStlPreviewLimit = 50'000'000;

// The file dialog's preview routine: rect is the paint box's client
// rectangle in dc.
void FilePreviewCallback(DeviceContext& dc, const FormRect& rect, const std::string& fileName);

// Drawers straight onto a device context, for the file dialog.
void DrawLg1Preview(DeviceContext& dc, const FormRect& rect, const std::string& fileName);
void DrawRlfPreview(DeviceContext& dc, const FormRect& rect, const std::string& fileName);

// Drawers onto DrawDC inside box; background -1 is the blue-to-white
// gradient.
void DrawPathFilePreview(const std::string& name, const PreviewBox& box, int background,
                         bool showSize);
void DrawSldPreview(const std::string& name, const PreviewBox& box, int background, bool showSize);
void DrawStlPreview(const std::string& name, const PreviewBox& box, int background, bool showSize);
void DrawSorPreview(const std::string& name, const PreviewBox& box, int background, bool showSize);
void DrawReliefPreview(const std::string& name, const PreviewBox& box);
void DrawFloatReliefPreview(const std::string& name, const PreviewBox& box);
void DrawRlfReliefPreview(const std::string& name, const PreviewBox& box);
void DrawReliefFilePreview(const std::string& name, const PreviewBox& box);
void DrawTiffPreview(const std::string& name, const PreviewBox& box);
void DrawPcxPreview(const std::string& name, const PreviewBox& box);
// kind 0 BMP, 1 GIF, 2 JPG.
void DrawPicturePreview(const std::string& name, int kind, const PreviewBox& box);
void DrawProjectPreview(const std::string& name, const PreviewBox& box);

// The library browser's form: pumps messages, draws into the box one pixel
// in from its edge with the drawer of the file's extension (background 15,
// with size texts) and puts the viewport back to the whole client area.
// False when the extension has no drawer.
bool DrawFramedPreview(const std::string& name, const PreviewBox& box);

}  // namespace pelo
