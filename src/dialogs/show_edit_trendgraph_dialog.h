#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct SavedTrendGraphModel;

// Lets the user rename the graph and choose its series; resumes when the dialog closes, by "Save"
// (the graph then holds the new name and series) or "Close" (the graph is as it was). Sends nothing to
// the service. A tap outside does not close it. Without a graph it opens nothing.
QCoro::Task<void> showEditTrendGraphDialog(std::shared_ptr<SavedTrendGraphModel> graph);
