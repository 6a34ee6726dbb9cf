/*
 * Numbers the parameters from 0 without gaps, so that one integer serves as loop counter, row and
 * index into the definition table. ParamKind is a separate answer, because the same parameter can
 * change its kind with the unit of its axis.
 */
#pragma once
// The 34 parameters of an axis in display and file order, and how each is edited.

enum ParamId : int {
    ParamUnitSetting = 0,
    ParamPulsesPerRotation = 1,
    ParamMovementPerRotation = 2,
    ParamRotationDirection = 3,
    ParamLimitSwitch = 4,
    ParamLimitSwitchConnection = 5,
    ParamSoftLimitPositioning = 6,
    ParamSoftLimitHomeReturn = 7,
    ParamSoftLimitJog = 8,
    ParamSoftLimitUpper = 9,
    ParamSoftLimitLower = 10,
    ParamAuxOutputMode = 11,
    ParamAuxOutputOnTime = 12,
    ParamCompletionWidth = 13,
    ParamTorqueJudgment = 14,
    ParamTorqueJudgmentValue = 15,
    ParamSpeedJudgment = 16,
    ParamSpeedJudgmentValue = 17,
    ParamHomeSettingCode = 18,
    ParamHomeDirection = 19,
    ParamHomeAccelTime = 20,
    ParamHomeDecelTime = 21,
    ParamHomeTargetSpeed = 22,
    ParamHomeCreepSpeed = 23,
    ParamJogAccelPattern = 24,
    ParamJogAccelTime = 25,
    ParamJogDecelTime = 26,
    ParamJogTargetSpeed = 27,
    ParamEmergencyStopDecelTime = 28,
    ParamLimitStopDecelTime = 29,
    ParamErrorStopDecelTime = 30,
    ParamPulserSettingCode = 31,
    ParamPulserRatioNumerator = 32,
    ParamPulserRatioDenominator = 33,
};

// Has to stay one more than the last ID: it sizes the definition table and ends the loops over the
// parameters.
inline constexpr int kParamCount = 34;

// The -1 that the row lookups give for "none" fails this test.
constexpr bool IsParamId(int param) { return param >= 0 && param < kParamCount; }

enum class ParamKind : int {
    Choice = 0,
    ChoiceReadOnly = 1,
    SignedInteger = 2,
    SignedDecimal = 3,
    UnsignedInteger = 4,
    UnsignedDecimal = 5,
    Hexadecimal = 6,
    Text = 7,
    NotApplicable = 8,  // a number shown read only
};
