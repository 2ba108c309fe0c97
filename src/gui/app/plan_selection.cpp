#include "app/plan_selection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "plan/plot_canvas.h"
#include "views/plan_view.h"

namespace linvara::gui {
namespace {

std::vector<std::size_t> IndicesOf(const PlotCanvas& canvas, const std::vector<std::string>& gpsIds) {
    const std::unordered_set<std::string> wanted(gpsIds.begin(), gpsIds.end());
    std::vector<std::size_t> found;
    if (wanted.empty()) return found;
    const DHPointList& points = canvas.Points();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (wanted.contains(points[i].GPS_ID)) found.push_back(i);
    return found;
}

bool HasPosition(const DHPoint& p) { return std::isfinite(p.Dx) && std::isfinite(p.Dy); }

std::optional<WorldExtent> ExtentOfIndices(const DHPointList& points, const std::vector<std::size_t>& indices) {
    std::optional<WorldExtent> extent;
    for (std::size_t i : indices) {
        const DHPoint& p = points[i];
        if (!HasPosition(p)) continue;
        if (!extent) extent = WorldExtent{p.Dx, p.Dx, p.Dy, p.Dy};
        extent->minNorth = std::min(extent->minNorth, p.Dx);
        extent->maxNorth = std::max(extent->maxNorth, p.Dx);
        extent->minEast = std::min(extent->minEast, p.Dy);
        extent->maxEast = std::max(extent->maxEast, p.Dy);
    }
    return extent;
}

// The resolution (cm per pixel) at which `extent` lies `margin` pixels
// inside each edge of `window` (half the window at least).
double FittingResolution(const WorldExtent& extent, const PlotRect& window, int margin) {
    const double width = std::max(window.Width() - 2.0 * margin, window.Width() / 2.0);
    const double height = std::max(window.Height() - 2.0 * margin, window.Height() / 2.0);
    return std::max((extent.maxEast - extent.minEast) / width, (extent.maxNorth - extent.minNorth) / height) * 100.0;
}

}  // namespace

bool MarkInPlan(PlanView& plan, const std::vector<std::string>& gpsIds, bool centre) {
    PlotCanvas& canvas = plan.Canvas();
    const std::vector<std::size_t> found = IndicesOf(canvas, gpsIds);
    if (found.empty() || canvas.Geometry().ClientRect().IsEmpty()) return false;
    const DHPoint& first = canvas.Points()[found.front()];
    // The world point itself, not its pixel: centred to the millimetre at any scale.
    if (centre && HasPosition(first)) {
        canvas.Geometry().SetCentre(first.Dx, first.Dy);
        canvas.RecordView();
    }
    canvas.UpdateScreenPositions();
    canvas.PickIndices(found);
    if (centre && canvas.Tool() != PlotCanvas::PickTool) plan.OnPickTool();
    canvas.SetRedrawRequested(true);
    plan.update();
    return true;
}

// The points fill the window. One point has no size to fit: it shows at
// the scale a find shows a point at (PlanView::kFocusResolution, about
// 200 m across a window), which shows it among its neighbours; points
// closer together than that show the same way, so a second zoom to the same
// points changes nothing. A view the user has already zoomed closer than
// that stays as close: zooming out would lose what they were looking at.
bool ZoomPlanTo(PlanView& plan, const std::vector<std::string>& gpsIds) {
    PlotCanvas& canvas = plan.Canvas();
    PlotGeometry& geometry = canvas.Geometry();
    const std::vector<std::size_t> found = IndicesOf(canvas, gpsIds);
    if (found.empty() || geometry.ClientRect().IsEmpty()) return false;
    const std::optional<WorldExtent> extent = ExtentOfIndices(canvas.Points(), found);
    if (!extent) return false;
    constexpr int kMargin = 60;
    const double fitting = FittingResolution(*extent, geometry.ClientRect(), kMargin);
    const double closest = std::min(geometry.Resolution(), PlanView::kFocusResolution);
    // Coordinates too far apart for any scale stop where zooming out stops.
    const double resolution = std::min(std::max(fitting, closest), PlotGeometry::kMaxZoomResolution);
    geometry.SetCentre(extent->minNorth / 2 + extent->maxNorth / 2, extent->minEast / 2 + extent->maxEast / 2);
    geometry.SetResolution(resolution);
    canvas.RecordView();
    MarkInPlan(plan, gpsIds, false);
    return true;
}

}  // namespace linvara::gui
