#pragma once
// A document wired as the program wires it, with its positioning view: group A of axes 1 and 2
// (sheet 0) and axis 3 independent (sheet 1), answered through the modal seam.
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "app/ui/Wiring.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "view/ui/VelmoraView.h"

class WiredDocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        app.m_strCurrentPath = config.path();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x3);
        doc.m_axisConfig.m_entries[1] = MakeIndependentEntry(2);
        doc.m_axisConfig.m_nCount = 2;
        WireDocument(doc);
        AdjustHooks();
        view = new CVelmoraView;
        view->resize(800, 400);
        doc.AddView(view);
        view->OnInitialUpdate();
        doc.UpdateAllViews(nullptr, -1);
    }
    void TearDown() override {
        doc.RemoveView(view);
        delete view;
    }
    // Between the wiring and the view: a test's own dialogs in place of the program's.
    virtual void AdjustHooks() {}

    TempConfig config;
    CVelmoraApp app;
    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CVelmoraDoc doc;
    CVelmoraView* view = nullptr;
};
