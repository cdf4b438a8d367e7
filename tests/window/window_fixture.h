#pragma once

// The main window with its dialogs answered by FakeDialogs and spies on the
// update chain, for the Qt Test classes that drive it.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "tests/window/fake_dialogs.h"
#include "window/channel_panel.h"
#include "window/file_actions.h"
#include "window/main_window.h"
#include "window/phone_panel.h"

class WindowFixture {
protected:
    std::unique_ptr<velmora::TClassMainForm_4335C70> window;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<QSignalSpy> blocks;
    std::unique_ptr<QSignalSpy> images;

    velmora::TClassChildGroupBox_3EBE4C0* channels() const { return window->channelPanel(); }
    velmora::TClassChildGroupBox_447C760* phones() const { return window->phonePanel(); }

    // Built, not shown: its start-up timer has not run yet.
    void startWindow()
    {
        using namespace velmora;
        window = std::make_unique<TClassMainForm_4335C70>();
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        window->setDialogs(std::move(fake));
        blocks = std::make_unique<QSignalSpy>(channels(), &TClassChildGroupBox_3EBE4C0::BlockReady);
        images = std::make_unique<QSignalSpy>(phones(), &TClassChildGroupBox_447C760::ImageReady);
    }

    // Shown, with the start-up's two blocks made and the spies cleared.
    void showStartedWindow()
    {
        startWindow();
        window->show();
        QTRY_COMPARE(blocks->count(), 2);
        resetSpies();
    }

    void closeWindow()
    {
        blocks.reset();
        images.reset();
        window.reset();
    }

    void resetSpies()
    {
        blocks->clear();
        images->clear();
    }

    // One accepted change: exactly one block and one image.
    void expectOneUpdate()
    {
        QCOMPARE(blocks->count(), 1);
        QCOMPARE(images->count(), 1);
        resetSpies();
    }

    // Nothing changed, checked after every call already queued has run: a
    // drop or the start-up file loads through the event loop, and a check
    // before it ran would pass whatever that load did.
    void expectNoUpdate()
    {
        QCoreApplication::processEvents();
        QCOMPARE(blocks->count(), 0);
        QCOMPARE(images->count(), 0);
    }
};
