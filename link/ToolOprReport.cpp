/*
 * Runs a tool-operation request and turns either kind of failure, a returned link code or a thrown
 * refusal, into a message box. The style passed in selects the head text and the route, so the
 * callers differ only in data.
 */
#include "link/ToolOprReport.h"

#include "platform/Messages.h"
#include "link/ToolOprException.h"
#include "link/UnitLink.h"
#include "platform/Resources.h"

namespace {

constexpr UINT kMessageFlags = MB_OK | MB_ICONEXCLAMATION;
constexpr int kRefused = -1;

}  // namespace

QString ToolOprRefusalText(const ToolOprReportStyle& style, const CToolOprException& e) {
    QString body = e.GetErrorText();
    // A request code without a text leaves the body starting with the newline.
    if (style.withRequestText)
        body = e.GetRequestText() + u'\n' + body;
    return Resources::LoadString(style.headId) + QStringLiteral("\n\n") + body;
}

int ReportToolOprRefusal(const ToolOprReportStyle& style, const CToolOprException& e) {
    return ShowMessage(ToolOprRefusalText(style, e), kMessageFlags);
}

int ReportToolOprLinkError(CUnitLink& link, const ToolOprReportStyle& style, int code) {
    if (style.linkErrorThroughReport)
        return link.ReportError(code, ERR_NOTIFY);
    return ShowMessage(link.FormatError(code), kMessageFlags);
}

int RunToolRequest(CUnitLink& link, const ToolOprReportStyle& style, const std::function<int()>& request) {
    // Only refusals are caught; any other exception from the request passes on to the caller.
    try {
        const int rc = request();
        if (rc != 0)
            ReportToolOprLinkError(link, style, rc);
        return rc;
    } catch (const CToolOprException& e) {
        ReportToolOprRefusal(style, e);
        return kRefused;
    }
}
