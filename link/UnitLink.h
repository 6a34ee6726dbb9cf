#pragma once
// The single gateway to the positioning unit. Callers address the unit's shared memory by even
// byte offsets; the link library is given word addresses. Every memory access is serialised by
// one lock, so monitor threads and the user-interface thread can share one link.
#include <QString>
#include <cstdint>
#include <mutex>

#include "link/UnitLinkWindows.h"
#include "linklib/LinkContext.h"
#include "platform/WinTypes.h"

class QWidget;

inline constexpr int LINK_E_INIT = -300000;
inline constexpr int LINK_E_FROM_ACK = -300003;
inline constexpr int LINK_E_NOT_OPEN = 100001;

inline constexpr BYTE ERR_ASK = 0;
inline constexpr BYTE ERR_NOTIFY = 1;
inline constexpr BYTE ERR_SILENT = 2;

class CUnitLink {
public:
    static constexpr BYTE kFlagInitialised = 0x01;
    static constexpr BYTE kFlagConnected = 0x02;
    static constexpr int kMaxSettingsChars = 255;

    CUnitLink();
    ~CUnitLink() = default;
    CUnitLink(const CUnitLink&) = delete;
    CUnitLink& operator=(const CUnitLink&) = delete;

    int Open(QWidget* owner, BOOL confirm, BOOL report, BOOL initOnly);
    int Close();
    int ReadWords(UINT offset, UINT count, WORD* buffer, BYTE style);
    int WriteWords(UINT offset, UINT count, const WORD* buffer, BYTE style);
    int WriteClearRequest(BYTE bits, BOOL errorSide);
    int ReportError(int code, BYTE style);
    QString FormatError(int code);
    int CommunicationSettings(QWidget* owner);
    int SpecifyStation(QWidget* owner);
    QString GetDestinationText();
    WORD GetSlot() const { return m_nSlot; }
    void SetSlot(WORD slot) { m_nSlot = slot; }
    int SelectSlot();

    bool IsInitialised() const { return (m_nState & kFlagInitialised) != 0; }
    bool IsConnected() const { return (m_nState & kFlagConnected) != 0; }
    // The windows this link shows; handed in by the program.
    void SetWindows(UnitLinkWindows windows) { m_windows = std::move(windows); }
    QWidget* GetOwner() const { return m_pOwner; }
    // A window that closes hands the owner role back, so the link never keeps a dead window.
    void ReplaceOwner(QWidget* closing, QWidget* next) {
        if (m_pOwner == closing)
            m_pOwner = next;
    }
    WORD GetStation() const { return m_nStation; }
    const QString& GetSettingsText() const { return m_strSettings; }
    const QString& GetApplicationName() const { return m_strAppName; }
    const LinkContext& GetContext() const { return m_context; }

    // For exchanges that must hold the lock across several library accesses (the FROM request):
    // take CriticalSection() and use the raw accesses, which neither lock nor report.
    std::recursive_mutex& CriticalSection() { return m_lock; }
    int RawReadWords(UINT offset, UINT count, WORD* buffer);
    int RawWriteWords(UINT offset, UINT count, const WORD* buffer);

    // Tool-operation requests. Axis arguments are 0-based indices; results are link codes. A
    // request that the unit's state forbids throws CToolOprException before anything is written.
    int IsToolOperationMode(BOOL* mode);
    int RequestToolOperationMode();
    int CancelToolOperationMode();
    // Status bit 0: the watch word was written; 0x10: the unit has left tool-operation mode.
    int RefreshToolOperationWatch(BYTE* status, BOOL on);
    int WriteToolOperationTimeout(WORD seconds);
    int WriteZeroOffset(int axis, std::int32_t value);
    int SetServo(int axis, BOOL on);
    int StartPositioning(int axis);
    int StartJog(int axis, BOOL plus);
    int StopJog(int axis, BOOL plus);
    int StartHomeReturn(int axis);
    int DecelerationStop(int axis);
    // The FROM request handshake, holding the lock throughout; LINK_E_FROM_ACK when the unit does
    // not acknowledge within 5 s.
    int RequestFromWrite();
    // Mask bit 0: refuse while the unit writes its FROM; bit 1: refuse while the axis runs.
    int CheckRequestAllowed(int axis, BYTE request, BYTE mask);

private:
    int ChangeRequestBit(int axis, unsigned bit, bool set);
    // The checks, then the request bit; shared by the requests that only change one bit.
    int SendAxisRequest(int axis, BYTE request, BYTE mask, unsigned bit, bool set);
    int InitialiseLibrary();
    void CopyApplicationName();
    void SetMessageLanguage();
    int Failed(int code, BOOL report);
    int Finish(int code, BYTE style);

    QWidget* m_pOwner = nullptr;
    UnitLinkWindows m_windows;
    QString m_strAppName;
    BYTE m_nState = 0;
    LinkContext m_context{};
    QString m_strSettings;
    WORD m_nStation = 0;
    WORD m_nSlot = 0;
    // Recursive, as the platform's critical section: a thread holding it may enter it again.
    std::recursive_mutex m_lock;
};
