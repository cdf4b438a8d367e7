#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QTimer>

#include <array>

#include "settings/configuration.h"
#include "window/row_names.h"

class QCheckBox;
class QLabel;

namespace velmora {

class NumericField;

// The channel panel: eight channel rows (trigger delay, contact state,
// purpose) and the three device timings. Every accepted change rebuilds the
// channel block and announces it with BlockReady.
class TClassChildGroupBox_3EBE4C0 : public QGroupBox {
    Q_OBJECT
public:
    explicit TClassChildGroupBox_3EBE4C0(QWidget* parent);

    // The block of the last rebuild; empty before the first one.
    QByteArray Block() const { return block_; }

    // The settings as the controls show them now.
    ChannelSettings settings() const;

    // Puts `settings` into the controls without announcing anything; the
    // caller runs the update once, with Rebuild.
    void showSettings(const ChannelSettings& settings);

    // What is wired to each channel, as the site says: each row's controls
    // show it in their tooltips.
    void setChannelNames(const ChannelNames& names);
    const ChannelNames& channelNames() const { return names_; }
    // The channel (0 for channel 1) whose delay `field` is; -1 for any other field.
    int channelOfDelayField(const QObject* field) const;

    NumericField* delayField(int channel) const { return delayFields_[channel]; }
    // "Канал N", at the row's start.
    QLabel* rowLabel(int channel) const { return rowLabels_[channel]; }
    NumericField* armingDelayField() const { return timingFields_[0]; }
    NumericField* smsDelayField() const { return timingFields_[1]; }
    NumericField* relayOffDelayField() const { return timingFields_[2]; }
    // The three timings in the panel's order, from the arming delay down.
    NumericField* timingField(int index) const { return timingFields_[index]; }
    QCheckBox* contactBox(int channel) const { return contactBoxes_[channel]; }
    QCheckBox* purposeBox(int channel) const { return purposeBoxes_[channel]; }
    // The delay's value in seconds ("2,0 с") beside its field.
    QLabel* secondsLabel(int channel) const { return secondsLabels_[channel]; }

public slots:
    void Rebuild();

signals:
    void BlockReady(const QByteArray& block);

private:
    void showSeconds(int channel);
    // Each check box's name for screen readers: its channel, column and caption.
    void nameCheckBoxes();
    void refreshContactCaptions(std::uint8_t mask);
    void refreshPurposeCaptions(std::uint8_t mask);
    void onContactClicked();
    void onPurposeClicked();
    void onStartup();

    std::array<NumericField*, kChannelCount> delayFields_{};
    std::array<QLabel*, kChannelCount> secondsLabels_{}; // each delay in seconds, beside it
    std::array<QCheckBox*, kChannelCount> contactBoxes_{};
    std::array<QCheckBox*, kChannelCount> purposeBoxes_{};
    std::array<NumericField*, 3> timingFields_{};
    std::array<QLabel*, kChannelCount> rowLabels_{};
    ChannelNames names_{};
    QTimer StartupTimer;
    QByteArray block_;
};

} // namespace velmora
