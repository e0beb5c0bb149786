// Two small windows of the viewer tools: the magnifier frmDetail and the
// selection message frmMessage.
#pragma once
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "image/ImageStore.h"

// The magnifier: (2c + 1) x (2c + 1) pixels around a picture pixel, drawn
// into a picture box of fixed size (the cells grow or shrink with c).
class frmDetail : public QWidget {
    Q_OBJECT
public:
    explicit frmDetail(QWidget* parent = nullptr);
    void LangueDetail(bool anglais);
    // Redraws around (x, y) with half-size c.
    void dessine(const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c);

    class Boite : public QWidget {
    public:
        explicit Boite(QWidget* parent) : QWidget(parent) {}
        QImage image;

    protected:
        void paintEvent(QPaintEvent*) override;
    };
    Boite* Picture1 = nullptr;
};

// The message window of an object count: "137 pixels" and an "OK" button
// that closes it.
class frmMessage : public QWidget {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);
    void LangueMessage(bool anglais);
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};
