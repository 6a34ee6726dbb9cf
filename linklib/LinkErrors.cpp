/*
 * Looks up the text of an error code.
 */
#include "linklib/LinkErrors.h"

#include "platform/Resources.h"

namespace linklib {

QString ErrorMessage(int code) {
    if (code <= kErrRefused && code >= kErrCancelled) {
        // Codes fall while string IDs rise: -310003 gives offset 2, ID 25003. An empty entry falls
        // through to the unknown-error text.
        const QString text = Resources::LoadString(kStrFirstError + unsigned(kErrRefused - code));
        if (!text.isEmpty())
            return text;
    }
    QString format = Resources::LoadString(kStrUnknownError);
    if (format.isEmpty())
        format = QStringLiteral("[%d]");
    return QString::asprintf(format.toUtf8().constData(), code);
}

}  // namespace linklib
