#pragma once
// The 3D view's page: the template it prints on, the page drawn as the
// section editor draws it but with an empty section area, and the print of
// that page with the rendered scene in the section area.
//
// Everything works on a TFenceView whose document holds the view's template,
// its header values, legend strata and the loaded section's page objects.
#include "DisplayOptions.h"
#include "PageRect.h"

#include <QImage>
#include <QPicture>
#include <QString>

class TFenceView;
struct SFence;
struct GLScene;
namespace plat {
class Canvas;
class Database;
}

namespace fence3d {

// Switches the page painters to the 3D view's page (empty section area,
// legend by columns, key map keeping its extents, rectangles filled by
// colour, the screen's pixels per point kept through a refresh). The view
// makes it once.
void UseViewPage(TFenceView& view);

// The display options a template gives the scene: the axis, borehole and
// section-name fonts with their colours, the borehole symbol colour and
// size, and where the section labels stand (label position 2 gives the top
// of the panels, 3 their bottom, any other none).
void SeedDisplayOptions(const SFence& fence, tagDisplayOptions& options);

// Loads template `name` from the program database into the view's document
// without changing the database (the optional columns an older database
// lacks read as their defaults), makes it the section header's template and
// seeds `options` from it. The key map's pen of the other sections' paths is
// black, solid and of width 0. Database errors pass to the caller; the
// blocks read before an error stay.
void OpenViewTemplate(plat::Database& programDb, const QString& name, TFenceView& view, tagDisplayOptions& options);

// Lets go of what the loaded template's column slots hold.
void CloseViewTemplate(TFenceView& view);

// The page laid out for the window and drawn into a metafile (the refresh
// after a section load, a template change or a new strata choice): the
// page rectangle keeps its margins and the key map sets the section's unset
// map extents.
QPicture RefreshViewPage(TFenceView& view);

// The scene as the active camera shows it now, rendered for a device of
// `dpiX` x `dpiY` and stretched to `width` x `height` pixels; a null image
// when there is no scene or the library refuses.
QImage ScenePicture(GLScene* scene, int width, int height, int dpiX, int dpiY);

// Draws the whole page on a device canvas of `dpiX` x `dpiY` whose printable
// part is `printable` (device pixels), with the scene's picture, rendered
// for that device, in the section area. The view's zoom, page rectangle and
// output scales are as before afterwards. Without a scene the section area
// stays empty.
void PrintViewPage(TFenceView& view, plat::Canvas& canvas, int dpiX, int dpiY, const TRect& printable,
                   GLScene* scene);

} // namespace fence3d
