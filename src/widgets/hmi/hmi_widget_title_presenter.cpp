/*
 * Turns a list of status numbers into one title-bar glyph and colour. setStatuses converts each
 * number with hmiCommandStatusAt, indicatorOf picks the worst tier present, and the stored
 * indicator backs both glyph and color.
 */
#include "widgets/hmi/hmi_widget_title_presenter.h"

#include "widgets/hmi/hmi_palette.h"

#include <algorithm>

HmiWidgetTitlePresenter::Indicator
HmiWidgetTitlePresenter::indicatorOf(const std::vector<HmiCommandStatus>& statuses) {
    // An empty list counts as one unknown status, so it gives the orange idle indicator.
    const std::vector<HmiCommandStatus> batch =
        statuses.empty() ? std::vector<HmiCommandStatus>{HmiCommandStatus::unknown} : statuses;
    const auto any = [&](std::initializer_list<HmiCommandStatus> wanted) {
        return std::any_of(batch.begin(), batch.end(), [&](HmiCommandStatus status) {
            return std::find(wanted.begin(), wanted.end(), status) != wanted.end();
        });
    };
    // Tiers are tested from worst to best and the first match wins: {inflight, idle} gives orange,
    // not blue.
    if (any({HmiCommandStatus::timeout, HmiCommandStatus::apiFailure}))
        return {failureGlyph, HmiPalette::red};
    if (any({HmiCommandStatus::idle, HmiCommandStatus::unknown}))
        return {idleGlyph, HmiPalette::orange};
    if (any({HmiCommandStatus::inflight}))
        return {inflightGlyph, HmiPalette::blue};
    return {acknowledgedGlyph, HmiPalette::green};
}

void HmiWidgetTitlePresenter::setStatuses(const QList<int>& statuses) {
    // An unchanged list returns early, with no recomputation and no signal.
    if (statuses == _statuses)
        return;
    _statuses = statuses;
    std::vector<HmiCommandStatus> read;
    for (int number : statuses)
        read.push_back(hmiCommandStatusAt(number));
    _indicator = indicatorOf(read);
    emit statusesChanged();
}
