// Whatever a client sends, the unit's side of the link protocol answers with well-formed frames
// and never reads outside what it was given; settings texts parse or are refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "linklib/LinkFrame.h"
#include "linklib/LinkSettings.h"
#include "linklib/FrameService.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSimUnit unit({}, std::make_shared<ManualClock>());
    QByteArray buffer(reinterpret_cast<const char*>(data), qsizetype(size));
    std::string replies;
    ServeFrames(unit, buffer, replies);
    for (std::size_t at = 0; at < replies.size();) {
        linkframe::Header header;
        if (replies.size() - at < linkframe::kHeaderSize ||
            !linkframe::DecodeHeader(reinterpret_cast<const unsigned char*>(replies.data() + at), header) ||
            replies.size() - at - linkframe::kHeaderSize < header.length)
            std::abort();
        at += linkframe::kHeaderSize + header.length;
    }
    if (const auto settings = LinkSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (LinkSettings::Parse(settings->ToText().toStdString())->ToText() != settings->ToText())
            std::abort();
    }
    return 0;
}
