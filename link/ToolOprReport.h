#pragma once
// The standard ways in which a failed tool-operation request becomes one message for the user:
// a link error as its text (or through the link's own report), a refusal as a head text, "\n\n"
// and the error text, with or without the request text before it.
#include <QString>
#include <functional>

#include "platform/WinTypes.h"
#include "resources/ids.h"

class CToolOprException;
class CUnitLink;

struct ToolOprReportStyle {
    UINT headId = 0;
    // The refusal's body: "request\nerror" rather than the error text alone.
    bool withRequestText = false;
    // A link error goes to the link's report (an OK box) rather than its text alone.
    bool linkErrorThroughReport = false;
};

// The styles of the panels and dialogs that issue requests.
namespace toolopr {
inline constexpr ToolOprReportStyle kServo{IDS_SERVO_CHANGE_ERROR, true, false};
inline constexpr ToolOprReportStyle kJog{IDS_JOG_ERROR, true, false};
inline constexpr ToolOprReportStyle kHomeReturn{IDS_HOME_RETURN_ERROR, false, false};
inline constexpr ToolOprReportStyle kDecelStop{IDS_DECEL_STOP_ERROR, false, false};
inline constexpr ToolOprReportStyle kPositioning{IDS_POSITIONING_ERROR, false, true};
inline constexpr ToolOprReportStyle kZeroOffset{IDS_ZERO_OFFSET_ERROR, false, false};
}  // namespace toolopr

QString ToolOprRefusalText(const ToolOprReportStyle& style, const CToolOprException& e);
// Shows the refusal (OK with the exclamation icon); returns the answer.
int ReportToolOprRefusal(const ToolOprReportStyle& style, const CToolOprException& e);
// Shows a link error as the style says; returns the answer.
int ReportToolOprLinkError(CUnitLink& link, const ToolOprReportStyle& style, int code);

// Runs a request and shows at most one message for its failure. Returns the request's link code,
// or -1 for a refusal.
int RunToolRequest(CUnitLink& link, const ToolOprReportStyle& style, const std::function<int()>& request);
