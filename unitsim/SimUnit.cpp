/*
 * Plays the memory of a positioning unit that a program reads and writes by word address. An
 * access runs under the mutex through BeginAccess, which applies the set faults, checks the
 * address and lets CatchUp bring the axes and a pending FROM write up to the clock. Time thus
 * advances on demand, when somebody asks. A written word is stored first and then acted on by
 * OnWordWritten, and RefreshOwnWords rebuilds the status, busy and monitor words from the inner
 * state afterwards.
 */
#include "unitsim/SimUnit.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "unitsim/SimAxisParams.h"
#include "unitsim/SimModels.h"

namespace {

using unitwords::kDownloadBad;
using unitwords::kDownloadDone;
using unitwords::kDownloadRequest;
using unitwords::kFromAck;
using unitwords::kFromExecute;
using unitwords::kFromFailed;
using unitwords::kFromRequest;
constexpr std::uint16_t kStatusFromIdle = 0x0008;  // active low: clear while writing FROM

constexpr char kFlashMagic[8] = {'V', 'L', 'M', 'F', 'L', 'S', 'H', '1'};
constexpr std::uint32_t kFlashFirstByte = 0x1000;
// The image holds the magic, the FROM count (2 bytes), the five axis masks (10 bytes) and all
// memory from kFlashFirstByte up. LoadFlash and SaveFlash must walk it in exactly this order.
constexpr qint64 kFlashSize = sizeof(kFlashMagic) + 2 + 10 + (CSimUnit::kMemoryBytes - kFlashFirstByte);

// Words the unit writes itself; the program's writes to them are ignored.
bool isUnitOwned(std::uint32_t byteOffset) {
    if (byteOffset < 0x102 || (byteOffset >= 0x140 && byteOffset < 0x148))
        return true;
    if (byteOffset == CSimUnit::kErrorBits || byteOffset == CSimUnit::kWarningBits)
        return true;
    if (byteOffset >= 0x800 && byteOffset < 0x1000)
        return true;
    for (int a = 0; a < 8; ++a) {
        const std::uint32_t error = CSimUnit::ErrorCodeOffset(a);
        const std::uint32_t warning = CSimUnit::WarningCodeOffset(a);
        // A code takes two words, so four bytes from its offset belong to the unit.
        if ((byteOffset >= error && byteOffset < error + 4) || (byteOffset >= warning && byteOffset < warning + 4))
            return true;
    }
    return false;
}

}  // namespace

CSimUnit::CSimUnit(SimUnitConfig config, std::shared_ptr<SimClock> clock)
    : m_config(std::move(config)), m_clock(clock ? std::move(clock) : MakeSteadySimClock()), m_memory(kMemoryWords, 0) {
    const int axes = AxisCount();
    // Without a setting, every axis of the model is connected: 4 axes give 0x0F. An unknown model
    // has 0 axes and so none.
    m_connected = m_config.connectedAxes.value_or(std::uint8_t((1u << axes) - 1));
    for (int a = 0; a < 8; ++a) {
        if (!(m_connected >> a & 1))
            continue;
        PutText(&At(unitwords::AxisText(a, 0)), QByteArrayLiteral("SIM AXIS ") + QByteArray::number(a + 1));
        PutText(&At(unitwords::AxisText(a, 1)), QByteArrayLiteral("SIM-AMP-01"));
        PutText(&At(unitwords::AxisText(a, 2)), QByteArrayLiteral("SIM-MOTOR-01"));
    }
    for (int a = 0; a < 8; ++a)
        m_axes[std::size_t(a)].m_switches = m_config.switches[std::size_t(a)];
    At(unitwords::kSpeedRate) = 100;
    // Motion is counted from the moment the unit is made, not from the clock's zero.
    m_tick = m_clock->NowMs();
    if (!m_config.flashFile.isEmpty() && QFile::exists(m_config.flashFile) && !LoadFlash())
        std::fprintf(stderr, "velmora unit: flash image %s is not valid; starting empty\n",
                     qPrintable(m_config.flashFile));
    RefreshOwnWords();
}

// Two characters a word, high byte first, padded with spaces.
void CSimUnit::PutText(std::uint16_t* words, const QByteArray& text) {
    // Eight words make 16 characters, and longer text is cut. "SI" becomes 0x5349.
    for (int i = 0; i < 8; ++i) {
        const auto hi = std::uint8_t(2 * i < text.size() ? text[2 * i] : ' ');
        const auto lo = std::uint8_t(2 * i + 1 < text.size() ? text[2 * i + 1] : ' ');
        words[i] = std::uint16_t(hi << 8 | lo);
    }
}

int CSimUnit::AxisCount() const {
    for (const SimModel& model : SimModels()) {
        if (model.code == m_config.modelCode)
            return model.axes;
    }
    // With no axes, AxisMasksValid refuses every set of masks.
    return 0;
}

bool CSimUnit::AcceptConnection() {
    std::lock_guard lock(m_mutex);
    return !m_faults.refuseConnect;
}

// The caller must hold the mutex. Faults are counted before the address is checked, so an access
// to a wrong station uses them up too.
SimAccess CSimUnit::BeginAccess(std::uint16_t station, std::uint8_t slot) {
    ++m_accesses;
    if (m_silent)
        return SimAccess::Silent;
    // The number says how many more accesses get through: with 2, the third is the first to stay
    // silent. Silence then lasts until SetFaults; a negative number turns the fault off.
    if (m_faults.silentAfterAccesses == 0) {
        m_silent = true;
        return SimAccess::Silent;
    }
    if (m_faults.silentAfterAccesses > 0)
        --m_faults.silentAfterAccesses;
    if (m_faults.dropAfterAccesses == 0) {
        // Unlike silence, a drop happens once: -1 switches it off again.
        m_faults.dropAfterAccesses = -1;
        return SimAccess::Dropped;
    }
    if (m_faults.dropAfterAccesses > 0)
        --m_faults.dropAfterAccesses;
    if (station != m_config.station || slot != m_config.slot)
        return SimAccess::NoUnit;
    // Must come before the caller touches the memory, so that a read shows the present state and a
    // write acts on axes that have been stepped up to now.
    CatchUp();
    return SimAccess::Ok;
}

SimAccess CSimUnit::Confirm(std::uint16_t station, std::uint8_t slot) {
    std::lock_guard lock(m_mutex);
    return BeginAccess(station, slot);
}

SimAccess CSimUnit::Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                         std::uint16_t* words) {
    std::lock_guard lock(m_mutex);
    const SimAccess access = BeginAccess(station, slot);
    if (access != SimAccess::Ok)
        return access;
    // Written as a subtraction because the sum of address and count could wrap around in 32 bits
    // and pass the test.
    if (wordAddress > kMemoryWords || count > kMemoryWords - wordAddress)
        return SimAccess::OutOfRange;
    std::copy_n(m_memory.begin() + wordAddress, count, words);
    if (m_log)
        Log(SimAccessKind::Read, wordAddress, count, words);
    return SimAccess::Ok;
}

SimAccess CSimUnit::Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                          const std::uint16_t* words) {
    std::lock_guard lock(m_mutex);
    const SimAccess access = BeginAccess(station, slot);
    if (access != SimAccess::Ok)
        return access;
    if (wordAddress > kMemoryWords || count > kMemoryWords - wordAddress)
        return SimAccess::OutOfRange;
    // Words take effect one by one in rising address order. A request word in the middle of a
    // block therefore acts on the words before it in their new state and on those after it in
    // their old one.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t address = wordAddress + i;
        // Skipped silently: the rest of the block is still written and the access counts as Ok.
        if (isUnitOwned(address * 2))
            continue;
        m_memory[address] = words[i];
        OnWordWritten(address, words[i]);
    }
    if (m_log)
        Log(SimAccessKind::Write, wordAddress, count, words);
    return SimAccess::Ok;
}

void CSimUnit::OnWordWritten(std::uint32_t wordAddress, std::uint16_t value) {
    const std::uint32_t offset = wordAddress * 2;
    switch (offset) {
    case kHandshake: OnHandshake(value); break;
    case kToolMode:
        // A new hold starts without supervision; any other value ends the program's hold.
        m_watching = false;
        if (value != unitwords::kToolModeHeld)
            Release();
        break;
    case kToolWatch:
        // The watch counts only while the mode is held, and writing the mode ends it. A program
        // must therefore write the mode first and the watch after it.
        m_watching = value == unitwords::kWatchAlive && At(kToolMode) == unitwords::kToolModeHeld;
        m_lastWatch = m_clock->NowMs();
        break;
    case kErrorClear:
        // The value is a mask with one bit per axis. The request word goes back to 0 once it has
        // been carried out.
        ClearAlarms(kErrorBits, &CSimUnit::ErrorCodeOffset, value);
        At(kErrorClear) = 0;
        break;
    case kWarningClear:
        ClearAlarms(kWarningBits, &CSimUnit::WarningCodeOffset, value);
        At(kWarningClear) = 0;
        break;
    case unitwords::kZeroOffsetRequest: OnZeroOffsetRequest(value); break;
    case unitwords::kSpeedRate: {
        // The new rate is already in memory, and the access has stepped the axes up to now under
        // the old one. The drives therefore change over from this moment on.
        SimWorld world = World();
        for (SimDrive& drive : m_drives)
            drive.OnRateChanged(world, double(m_tick));
        break;
    }
    default:
        // One request word per axis, so half the byte distance is the axis. The offset for axis 8
        // serves only as the end of the range.
        if (offset >= AxisRequestOffset(0) && offset < AxisRequestOffset(8))
            OnAxisRequest(int(offset - AxisRequestOffset(0)) / 2, value);
        break;
    }
    ApplyFaults();
    RefreshOwnWords();
}

void CSimUnit::OnHandshake(std::uint16_t value) {
    std::uint16_t& word = At(kHandshake);
    switch (value) {
    case kDownloadRequest:
        // The answer replaces the request in the same word within this access, so the next read
        // already finds it. A fault setting takes precedence over the real check.
        word = m_faults.downloadAnswer.value_or(AxisMasksValid() ? kDownloadDone : kDownloadBad);
        break;
    case kFromRequest:
        if (!m_writingFrom)
            word = m_faults.fromRequestAnswer.value_or(kFromAck);
        break;
    case kFromExecute:
        // A repeated execute during a write neither restarts nor prolongs it. The word keeps the
        // execute value until FinishFromWrite replaces it.
        if (!m_writingFrom) {
            m_writingFrom = true;
            m_fromDoneAt = m_clock->NowMs() + m_config.fromWriteMs;
            RefreshOwnWords();
        }
        break;
    default: break;
    }
}

void CSimUnit::ClearAlarms(std::uint32_t bitsOffset, std::uint32_t (*codeOffset)(int), std::uint16_t axes) {
    for (int a = 0; a < 8; ++a) {
        if (!(axes >> a & 1))
            continue;
        // Clears the axis's bit and both words of its code; axes not in the mask keep theirs.
        At(bitsOffset) &= std::uint16_t(~(1u << a));
        At(codeOffset(a)) = 0;
        At(codeOffset(a) + 2) = 0;
    }
}

void CSimUnit::RaiseAlarm(std::uint32_t bitsOffset, std::uint32_t (*codeOffset)(int), int axis, std::uint32_t code) {
    if (axis < 0 || axis > 7)
        return;
    // Low word first: 0x00120034 is stored as 0x0034 and then 0x0012. An axis has room for one
    // code, so a newer one replaces the older.
    At(bitsOffset) |= std::uint16_t(1u << axis);
    At(codeOffset(axis)) = std::uint16_t(code);
    At(codeOffset(axis) + 2) = std::uint16_t(code >> 16);
}

// The check the unit makes before it takes over downloaded data: the five masks share no axis,
// a group holds at most 3 axes, 1 to 8 axes in all, and every axis exists on this model.
bool CSimUnit::AxisMasksValid() const {
    // Gathers the axes seen so far, so each mask needs only one comparison. Masks 0x03 and 0x06
    // share bit 1 and fail.
    unsigned all = At(kAxisMasks) & 0xFF;
    for (int w = 1; w < 5; ++w) {
        const unsigned mask = At(kAxisMasks + 2 * w) & 0xFF;
        if (mask & all)
            return false;
        all |= mask;
    }
    // The limit of three applies to the first four masks; the fifth may hold more.
    for (int w = 0; w < 4; ++w) {
        if (std::popcount(unsigned(At(kAxisMasks + 2 * w) & 0xFF)) > 3)
            return false;
    }
    const int used = std::popcount(all);
    // Shifting out the model's axes must leave nothing: bit 4 on a 4-axis model leaves 1 and
    // fails.
    return used >= 1 && used <= 8 && (all >> AxisCount()) == 0;
}

void CSimUnit::CatchUp() {
    const std::int64_t now = m_clock->NowMs();
    if (m_writingFrom && now >= m_fromDoneAt)
        FinishFromWrite();
    // A program whose watch stops loses tool-operation mode after the time-out it set (in
    // seconds; 0 keeps the mode without a watch). The unit let go when the time-out ran out, not
    // when it was next asked.
    const std::int64_t timeoutMs = std::int64_t(At(kToolTimeout)) * 1000;
    if (m_watching && At(kToolMode) == unitwords::kToolModeHeld && timeoutMs > 0 && now - m_lastWatch > timeoutMs) {
        // With a time-out of 3 s, a last watch at 10000 ms and the next access at 60000, the axes
        // first run to 13000. The mode is released there, and only then do they go on to 60000.
        // Stepping straight to now would let them run 47 s too long under the program's hold.
        StepAxes(m_lastWatch + timeoutMs);
        ReleaseToolModeLocked();
    }
    StepAxes(now);
    RefreshOwnWords();
}

void CSimUnit::FinishFromWrite() {
    m_writingFrom = false;
    // Without a flash file the write succeeds with nothing saved.
    if (m_config.flashFile.isEmpty() || SaveFlash()) {
        // Raised only after a successful save, because SaveFlash puts the present count plus one
        // into the image. Raising it earlier would make the image one too high, and a failed write
        // leaves it unchanged.
        ++At(kFromCount);
        At(kHandshake) = 0;
    } else {
        At(kHandshake) = kFromFailed;
    }
    RefreshOwnWords();
}

void CSimUnit::RefreshOwnWords() {
    At(kModelCode) = m_config.modelCode;
    At(kVersion) = m_config.version;
    // Connected axes clear their bits in the high byte. With the first two connected the word is
    // 0xFCFF, and 0xFCF7 during a FROM write.
    At(kStatus) = std::uint16_t(0xFFFF & ~(unsigned(m_connected) << 8) & ~(m_writingFrom ? kStatusFromIdle : 0u));
    unsigned running = m_running;
    for (int a = 0; a < 8; ++a) {
        const SimAxis& axis = m_axes[std::size_t(a)];
        // An axis counts as running through its own motion or through SetAxisRunning.
        running |= axis.m_running ? 1u << a : 0u;
        // The monitor block of an axis that is not connected is left as it stands.
        if (m_connected >> a & 1)
            axis.Show(&At(MonitorBlockOffset(a)), ReadSimAxisParams(m_memory.data(), a), m_running >> a & 1);
    }
    // Active low in the high byte: the first axis alone running gives 0xFEFF.
    At(kBusy) = std::uint16_t(0xFFFF & ~(running << 8));
    At(kBusy + 2) = 0xFFFF;
    At(kBusy + 4) = 0xFFFF;
}

bool CSimUnit::LoadFlash() {
    QFile file(m_config.flashFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() != kFlashSize)
        return false;
    const QByteArray data = file.readAll();
    // The size is checked again because a short read would send the loops below past the end of
    // the data. Nothing has been stored up to here, so a refused image leaves the memory as it
    // was.
    if (data.size() != kFlashSize || !data.startsWith(QByteArray(kFlashMagic, sizeof(kFlashMagic))))
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data.constData()) + sizeof(kFlashMagic);
    At(kFromCount) = qFromLittleEndian<std::uint16_t>(p);
    p += 2;
    for (int w = 0; w < 5; ++w, p += 2)
        At(kAxisMasks + 2 * w) = qFromLittleEndian<std::uint16_t>(p);
    for (std::uint32_t i = kFlashFirstByte / 2; i < kMemoryWords; ++i, p += 2)
        m_memory[i] = qFromLittleEndian<std::uint16_t>(p);
    return true;
}

bool CSimUnit::SaveFlash() const {
    QByteArray data(kFlashMagic, sizeof(kFlashMagic));
    // Keeps the magic and makes room for the rest, which the steps below fill to the last byte.
    data.resize(kFlashSize);
    auto* p = reinterpret_cast<uchar*>(data.data()) + sizeof(kFlashMagic);
    // The count the image will hold once this write has finished.
    qToLittleEndian<std::uint16_t>(std::uint16_t(At(kFromCount) + 1), p);
    p += 2;
    for (int w = 0; w < 5; ++w, p += 2)
        qToLittleEndian<std::uint16_t>(At(kAxisMasks + 2 * w), p);
    for (std::uint32_t i = kFlashFirstByte / 2; i < kMemoryWords; ++i, p += 2)
        qToLittleEndian<std::uint16_t>(m_memory[i], p);
    QSaveFile file(m_config.flashFile);
    // QSaveFile writes beside the old image and replaces it only on commit, so a failed write
    // leaves the old one intact.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

void CSimUnit::SetFaults(const SimFaults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
    // Lets a unit that had gone silent answer again. The new counts start with the next access,
    // while the access total runs on.
    m_silent = false;
}

SimFaults CSimUnit::Faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

int CSimUnit::AccessCount() const {
    std::lock_guard lock(m_mutex);
    return m_accesses;
}

// Shows the memory as last refreshed, without stepping the axes or counting as an access. Beyond
// the end it gives 0.
std::uint16_t CSimUnit::Peek(std::uint32_t byteOffset) const {
    std::lock_guard lock(m_mutex);
    return byteOffset / 2 < kMemoryWords ? At(byteOffset) : 0;
}

// Goes past both the ownership check and OnWordWritten, so a request poked in sets nothing off.
// Words that RefreshOwnWords builds are overwritten at its next call.
void CSimUnit::Poke(std::uint32_t byteOffset, std::uint16_t value) {
    std::lock_guard lock(m_mutex);
    if (byteOffset / 2 < kMemoryWords)
        At(byteOffset) = value;
}

void CSimUnit::RaiseError(int axis, std::uint32_t code) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis > 7)
        return;
    // The axes must be stepped up to now first, so that the active table noted below is the one
    // running at this moment and the halt starts from the present motion.
    CatchUp();
    RaiseAlarm(kErrorBits, &CSimUnit::ErrorCodeOffset, axis, code);
    m_errorTable[std::size_t(axis)] = m_axes[std::size_t(axis)].m_activeTable;
    // An axis may have no drive; then only the alarm is set. Otherwise it slows down with the
    // axis's own error deceleration time.
    if (SimDrive* drive = DriveOf(axis)) {
        SimWorld world = World();
        drive->Halt(world, double(m_tick), ReadSimAxisParams(m_memory.data(), axis).errorDecelMs);
    }
    RefreshOwnWords();
}

// A warning only sets its bit and code; the motion goes on.
void CSimUnit::RaiseWarning(int axis, std::uint32_t code) {
    std::lock_guard lock(m_mutex);
    RaiseAlarm(kWarningBits, &CSimUnit::WarningCodeOffset, axis, code);
}

// Steps the axes first and is therefore not const. It does not pass through BeginAccess, so it
// uses up no fault counts.
std::int64_t CSimUnit::AxisPosition(int axis) {
    std::lock_guard lock(m_mutex);
    CatchUp();
    return axis >= 0 && axis < 8 ? std::llround(m_axes[std::size_t(axis)].CurrentValue()) : 0;
}

// Gives the state as of the last catch-up: a write whose time has passed still counts until the
// next access finishes it.
bool CSimUnit::IsWritingFrom() const {
    std::lock_guard lock(m_mutex);
    return m_writingFrom;
}

void CSimUnit::SetAxisRunning(int axis, bool running) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis > 7)
        return;
    const auto bit = std::uint8_t(1u << axis);
    // Kept apart from the axes' own running flags, so clearing the bit does not make a moving axis
    // look idle.
    m_running = running ? std::uint8_t(m_running | bit) : std::uint8_t(m_running & ~bit);
    RefreshOwnWords();
}
