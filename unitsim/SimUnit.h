#pragma once
// A positioning unit in software: its shared memory from 0x0000 to the end of axis 8's
// positioning records, its own words (model, version, status, FROM count, errors, monitor) and its
// side of the download-completion, FROM and error/warning-clear handshakes. It answers only on its
// own station and slot. While it is in tool-operation mode its axes move as their request words
// ask (JOG, home return, positioning through its tables, interpolation groups), scaled by the
// speed rate, and it takes zero offsets; it releases the mode when the program's watch lapses.
// Thread-safe; every access first lets the unit's time-dependent work (a running FROM write, the
// watch, the axes' motion in steps of 1 ms) catch up with its clock.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "unitsim/SimAxis.h"
#include "unitsim/SimClock.h"
#include "unitsim/SimDrive.h"
#include "unitsim/UnitWords.h"

struct SimUnitConfig {
    std::uint16_t modelCode = 0x1422;
    std::uint16_t version = 0x0102;
    std::uint16_t station = 0;
    std::uint8_t slot = 0;
    // Bit a set: axis a is connected. Unset: the model's axes.
    std::optional<std::uint8_t> connectedAxes;
    // The flash image is kept in this file when one is given.
    QString flashFile;
    std::int64_t fromWriteMs = 1500;
    // Where each axis's limit and home proximity switches sit (position steps).
    std::array<SimSwitches, 8> switches{};
};

// One access of the program, for the access log: read or write, first byte offset, the words.
struct SimAccessRecord {
    std::int64_t timeMs = 0;
    bool write = false;
    std::uint32_t byteOffset = 0;
    std::vector<std::uint16_t> words;
};
// "TIME R|W 0xOFFSET WORD WORD ..." (hexadecimal words).
QByteArray FormatAccessRecord(const SimAccessRecord& record);

// Faults a test can inject.
struct SimFaults {
    bool refuseConnect = false;
    // The access after this many more accesses drops the connection (one-shot); -1 = never.
    int dropAfterAccesses = -1;
    // After this many more accesses the unit stops answering until cleared; -1 = never.
    int silentAfterAccesses = -1;
    // Replace the unit's own answer to the download-completion request (0x1111).
    std::optional<std::uint16_t> downloadAnswer;
    // Replace the unit's acknowledgement of a FROM request (0x5555 = never acknowledge).
    std::optional<std::uint16_t> fromRequestAnswer;
};

enum class SimAccess { Ok, NoUnit, OutOfRange, Dropped, Silent };

class CSimUnit {
public:
    static constexpr std::uint32_t kMemoryBytes = 0x10A0 + 0x5000 * 7 + 32 * 600;
    static constexpr std::uint32_t kMemoryWords = kMemoryBytes / 2;

    // Words of the unit (byte offsets).
    static constexpr std::uint32_t kModelCode = unitwords::kModelCode;
    static constexpr std::uint32_t kVersion = unitwords::kVersion;
    static constexpr std::uint32_t kFromCount = unitwords::kFromCount;
    static constexpr std::uint32_t kHandshake = unitwords::kHandshake;
    static constexpr std::uint32_t kToolMode = unitwords::kToolMode;
    static constexpr std::uint32_t kToolWatch = unitwords::kWatch;
    static constexpr std::uint32_t kToolTimeout = unitwords::kToolTimeout;
    static constexpr std::uint32_t AxisRequestOffset(int axis) { return unitwords::AxisRequest(axis); }
    static constexpr std::uint32_t kStatus = unitwords::kStatus;
    static constexpr std::uint32_t kBusy = unitwords::kBusy;
    static constexpr std::uint32_t kAxisMasks = unitwords::kAxisMasks;
    static constexpr std::uint32_t kErrorBits = unitwords::kErrorBits;
    static constexpr std::uint32_t kErrorClear = unitwords::kErrorClear;
    static constexpr std::uint32_t kWarningBits = unitwords::kWarningBits;
    static constexpr std::uint32_t kWarningClear = unitwords::kWarningClear;
    static constexpr std::uint32_t ErrorCodeOffset(int axis) { return unitwords::ErrorCode(axis); }
    static constexpr std::uint32_t WarningCodeOffset(int axis) { return unitwords::WarningCode(axis); }
    static constexpr std::uint32_t MonitorBlockOffset(int axis) { return unitwords::MonitorBlock(axis); }
    static constexpr std::uint32_t ParamBlockOffset(int axis) { return unitwords::ParamBlock(axis); }
    static constexpr std::uint32_t RecordOffset(int axis, int table) { return unitwords::PosRecord(axis, table); }

    explicit CSimUnit(SimUnitConfig config = {}, std::shared_ptr<SimClock> clock = nullptr);
    CSimUnit(const CSimUnit&) = delete;
    CSimUnit& operator=(const CSimUnit&) = delete;

    const SimUnitConfig& Config() const { return m_config; }
    int AxisCount() const;

    // A new connection; false while the unit refuses them.
    bool AcceptConnection();
    SimAccess Confirm(std::uint16_t station, std::uint8_t slot);
    SimAccess Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                   std::uint16_t* words);
    SimAccess Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                    const std::uint16_t* words);

    void SetFaults(const SimFaults& faults);
    SimFaults Faults() const;
    int AccessCount() const;

    // The unit's own side, for tests and the control channel (axes are 0-based here): one word
    // by byte offset, bypassing the write handling; errors and warnings of an axis (an error
    // stops a moving axis with its error-stop deceleration).
    std::uint16_t Peek(std::uint32_t byteOffset) const;
    void Poke(std::uint32_t byteOffset, std::uint16_t value);
    void RaiseError(int axis, std::uint32_t code);
    void RaiseWarning(int axis, std::uint32_t code);
    bool IsWritingFrom() const;
    // The current value of an axis, rounded.
    std::int64_t AxisPosition(int axis);
    // Holds axis a busy, as if another operation drove it: bit 8 + a of the busy word (active
    // low) stays clear whatever its motion does.
    void SetAxisRunning(int axis, bool running);
    // Forces a terminal input on; off lets it follow the axis's switches again.
    void SetInput(int axis, SimInput input, bool on);
    // One of the three texts of an axis (text 0..2), at most 16 characters.
    void SetText(int axis, int text, const QByteArray& value);
    void SetSwitches(int axis, const SimSwitches& switches);
    SimSwitches Switches(int axis) const;
    // Writes the mode word as another holder would (0xAA55 takes the mode for the program).
    void SetToolMode(std::uint16_t value);
    // The unit gives up tool-operation mode, as when the watch lapses.
    void ReleaseToolMode();
    // The table that ran (or was to run) when the axis's last error was raised; 0 = none.
    int ErrorTable(int axis) const;
    // Lets the unit's time-dependent work catch up with its clock, as an access would.
    void CatchUpWithClock();
    // The speed of an axis in its speed units (those of its records), signed.
    double AxisSpeed(int axis);
    // Every later start of a positioning table is handed to the log: the leading axis, the
    // table, the time in ms (empty: no log).
    void SetTableLog(std::function<void(int axis, int table, double ms)> log);
    // Every later access of the program is handed to the log (empty: no log). Both logs are
    // called with the unit locked, on the accessing thread: they must not call the unit.
    void SetAccessLog(std::function<void(const SimAccessRecord&)> log);

private:
    SimAccess BeginAccess(std::uint16_t station, std::uint8_t slot);
    void CatchUp();
    void RefreshOwnWords();
    void OnWordWritten(std::uint32_t wordAddress, std::uint16_t value);
    void OnHandshake(std::uint16_t value);
    void ClearAlarms(std::uint32_t bitsOffset, std::uint32_t (*codeOffset)(int), std::uint16_t axes);
    void RaiseAlarm(std::uint32_t bitsOffset, std::uint32_t (*codeOffset)(int), int axis, std::uint32_t code);
    void FinishFromWrite();
    void Release();
    void ReleaseToolModeLocked();
    void StepAxes(std::int64_t until);
    void StepAxesOnce(std::int64_t at);
    void ApplyFaults();
    SimWorld World();
    int SpeedRate() const;
    SimDrive* DriveOf(int axis);
    void OnAxisRequest(int axis, std::uint16_t value);
    void OnJogRequest(int axis, std::uint16_t value);
    void StartHome(int axis);
    void StartPositioning(int axis);
    bool StartAllowed(int requested, const std::vector<int>& members);
    std::vector<int> GroupOf(int axis) const;
    void OnZeroOffsetRequest(std::uint16_t value);
    static void PutText(std::uint16_t* words, const QByteArray& text);
    enum class SimAccessKind { Read, Write };
    void Log(SimAccessKind kind, std::uint32_t wordAddress, std::uint32_t count, const std::uint16_t* words);
    bool AxisMasksValid() const;
    bool LoadFlash();
    bool SaveFlash() const;
    std::uint16_t& At(std::uint32_t byteOffset) { return m_memory[byteOffset / 2]; }
    std::uint16_t At(std::uint32_t byteOffset) const { return m_memory[byteOffset / 2]; }

    SimUnitConfig m_config;
    std::shared_ptr<SimClock> m_clock;
    mutable std::mutex m_mutex;
    std::vector<std::uint16_t> m_memory;
    std::uint8_t m_connected = 0;
    SimFaults m_faults;
    int m_accesses = 0;
    bool m_silent = false;
    bool m_writingFrom = false;
    std::uint8_t m_running = 0;
    std::int64_t m_fromDoneAt = 0;
    // The watch is supervised from the first 0xAAAA after the mode is taken until it is set to 0.
    bool m_watching = false;
    std::int64_t m_lastWatch = 0;
    std::int64_t m_tick = 0;  // the time the axes have been stepped to
    std::array<SimAxis, 8> m_axes{SimAxis(0), SimAxis(1), SimAxis(2), SimAxis(3),
                                  SimAxis(4), SimAxis(5), SimAxis(6), SimAxis(7)};
    std::array<SimDrive, 8> m_drives{};
    std::array<int, 8> m_jog{};  // the JOG direction last asked for
    std::array<int, 8> m_errorTable{};
    std::vector<SimFault> m_pendingFaults;
    std::vector<SimTableStart> m_tableStarts;
    std::function<void(int, int, double)> m_tableLog;
    std::function<void(const SimAccessRecord&)> m_log;
};
