#pragma once
// What the online commands share: the --unit settings, the link opened on them, the console's
// answers to the questions the procedures ask, and their hooks without windows.
#include <QString>
#include <memory>

#include "document/UnitCommands.h"
#include "link/UnitLink.h"
#include "platform/Modal.h"

class CVelmoraDoc;

// Answers as a script would: Yes to the program's questions, Cancel to Retry/Cancel, the comment
// question of an upload as told. A question is not printed, since nobody is asked it: in its
// place comes what was done ("Writing to FROM (answered Yes)"), after the information that
// leads the question. Information goes to stdout, every other message to stderr.
class CliResponder : public ModalResponder {
public:
    bool keepComments = false;
    int message(const MessageRequest& request) override;

private:
    int answerQuestion(const MessageRequest& request) const;
};

// The exit status for what an online command gave: refused by a check (-1) or a failure of the
// unit or the transfer.
int UnitCommandStatus(int result);

class CliUnitSession {
public:
    CliUnitSession();
    ~CliUnitSession();
    CliUnitSession(const CliUnitSession&) = delete;
    CliUnitSession& operator=(const CliUnitSession&) = delete;

    // Takes the settings text; the exit status when it cannot be used (after a message), else 0.
    int UseSettings(const QString& settings);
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
