#pragma once
#include <string>
#include <vector>

namespace linvara::gui {

class PlanView;

// The plan's side of the selection the list and the plan share, through
// the plan's public canvas. `gpsIds` are the points selected in the list;
// the plan marks them and the first of them in route order is the one it
// centres on. With `centre` (a point asked for from the check panel or the
// find window) the plan centres on it at the scale it has and switches to
// the pick tool, so the mark shows; without, the view stays where it is, as
// the list's selection follows clicks that must not move the plan. False
// when the plan does not draw them.
bool MarkInPlan(PlanView& plan, const std::vector<std::string>& gpsIds, bool centre = true);

// Zooms the plan to the points, at least 60 px inside each edge; one point,
// or points close together, show about 200 m across. False when the plan
// draws none of them (or none has a position).
bool ZoomPlanTo(PlanView& plan, const std::vector<std::string>& gpsIds);

}  // namespace linvara::gui
