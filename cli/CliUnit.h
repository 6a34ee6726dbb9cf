#pragma once
// What the online commands share: the --unit settings, the link opened on them, the console's
// answers to the questions the procedures ask, and their hooks without windows.
#include <QString>
#include <memory>

#include "document/UnitCommands.h"
#include "link/UnitLink.h"
#include "platform/Modal.h"

class CVelmoraDoc;

// Prints every message (information and questions on stdout, the rest on stderr) and answers as
// a script would: Yes to the program's questions, Cancel to Retry/Cancel; the comment question
// of an upload as told.
class CliResponder : public ModalResponder {
public:
    bool keepComments = false;
    int message(const MessageRequest& request) override;
};

class CliUnitSession {
public:
    CliUnitSession();
    ~CliUnitSession();
    CliUnitSession(const CliUnitSession&) = delete;
    CliUnitSession& operator=(const CliUnitSession&) = delete;

    // Takes the settings text; false (after a message) when it cannot be used.
    bool UseSettings(const QString& settings);
    CUnitLink& Link() { return m_link; }
    CliResponder& Responder() { return m_responder; }
    // The hooks for doc (may be null for Write to FROM alone).
    UnitCommandHooks Hooks(CVelmoraDoc* doc, const DownloadChoice& choice);
    bool WriteFromFollows() const { return m_bWriteFromFollows; }

private:
    CUnitLink m_link;
    CliResponder m_responder;
    ScopedResponder m_scoped{&m_responder};
    bool m_bWriteFromFollows = false;
};

// The --unit option of every online command.
inline constexpr const char* kUnitOptionName = "unit";
