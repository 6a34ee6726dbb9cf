#pragma once
// The parameters of all eight axes: one unit-format block per axis, and the table that gives each
// of the 34 parameters its name, coding, kind, range, decimals and guidance.
#include <QString>
#include <array>
#include <cstdint>

#include "model/ParamBlock.h"
#include "model/ParamId.h"

class CParamSet {
public:
    static constexpr int kAxisCount = 8;

    CParamSet();
    virtual ~CParamSet() = default;
    CParamSet(const CParamSet&) = default;
    CParamSet& operator=(const CParamSet&) = default;

    int GetParamCount() const { return kParamCount; }
    int RowToParam(int row) const { return IsParamId(row) ? row : -1; }
    int ParamToRow(int param) const { return IsParamId(param) ? param : -1; }

    QString GetParamName(int param) const;
    ParamKind GetParamKind(int param, int axis) const;

    // Choices give their index, numbers the stored number (16-bit fields zero-extended).
    std::int32_t GetParamValue(int param, int axis) const;
    // Stores the value in the block's coding; false (nothing stored) for an unknown parameter or
    // axis, a choice index outside the list, or a number the field cannot hold.
    bool SetParamValue(int param, int axis, std::int32_t value);
    std::int64_t GetParamValue64(int param, int axis, int* decimals = nullptr) const;

    // Inclusive; an empty range is 0..-1.
    void GetParamRange(int param, int axis, std::int64_t& min, std::int64_t& max) const;
    bool IsParamValueAllowed(int param, int axis, std::int64_t value) const;
    int GetParamDecimals(int param, int axis) const;
    int GetParamTextLimit(int param, int axis) const;

    int GetChoiceCount(int param) const;
    QString GetChoiceText(int param, int index) const;

    QString FormatParamValue(int param, int axis) const;
    QString GetParamGuidance(int param, int axis) const;

    void CopyAxisParams(int source, int destination);
    // Bit k of the mask gives axis k a fresh block.
    void InitializeAxes(unsigned mask);
    // The first value, in axis then parameter order, that its range refuses, among the axes of
    // the mask (bit k for axis k); false when found.
    bool FindFirstInvalid(int& axis, int& param, unsigned axisMask = 0xFF) const;

    // The full unit name of a stored unit code, or the part before its first space.
    static QString UnitName(std::uint32_t unitCode, bool shortName);

    // The stored unit code of an axis (0 for an axis outside 0..7).
    std::uint32_t GetUnitCode(int axis) const;

    // Whole blocks, for transfers and files; null for an axis outside 0..7.
    const ParamBlock* GetBlock(int axis) const;
    bool SetBlock(int axis, const ParamBlock& block);

    static ParamBlock FreshBlock();

    bool operator==(const CParamSet& other) const { return m_blocks == other.m_blocks; }

private:
    static bool IsAxis(int axis) { return axis >= 0 && axis < kAxisCount; }
    // The unit code that decides kinds and ranges: an unknown code counts as pulse.
    std::uint32_t EffectiveUnit(int axis) const;
    QString FormatValue(ParamKind kind, int decimals, std::int64_t value) const;
    QString RangeText(int param, int axis) const;

    std::array<ParamBlock, kAxisCount> m_blocks;
};
