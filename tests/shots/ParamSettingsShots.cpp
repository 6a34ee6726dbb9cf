// The parameter settings dialog, browsing and editing, and the Copy axis dialog.
#include "ExampleAxes.h"
#include "Shots.h"
#include "editors/ui/CopyAxisDlg.h"
#include "editors/ui/ParamGrid.h"
#include "editors/ui/ParamSettingsDlg.h"
#include "model/ParamSet.h"
#include "resources/ProgramResources.h"

// Grabs the parameter dialog twice, first with a cell selected and then after F2 in another cell,
// and the copy dialog once. The parameters are set before the dialog is built on them.
TEST(ParamSettingsShots, Write) {
    InstallShotResources();
    constexpr int kDegreeChoice = 6;
    CParamSet params;
    params.SetParamValue(ParamUnitSetting, 2, kDegreeChoice);
    params.SetParamValue(ParamSoftLimitUpper, 2, 1000);
    CParamSettingsDlg dlg(ExampleAxes(), params, nullptr, false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.Grid()->setFocus();
    dlg.Grid()->MoveCursor(3, ParamSoftLimitUpper, true);
    Grab(&dlg, QStringLiteral("param_settings"));
    // The arguments are steps, not positions: 3 and -3 cancel out, and the second step leads from
    // ParamSoftLimitUpper back to ParamUnitSetting.
    dlg.Grid()->MoveCursor(-3, ParamUnitSetting - ParamSoftLimitUpper, true);
    QTest::keyClick(dlg.Grid(), Qt::Key_F2);
    Grab(&dlg, QStringLiteral("param_settings_editing"));
    CCopyAxisDlg copy(ExampleAxes());
    Shoot(&copy, QStringLiteral("copy_axis"));
}
