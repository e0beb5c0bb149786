// The hidden picture window "Image": holds the picture the loader read (or the
// display image drawn for a BMP save) in its picture box Picture2, whose inner
// size is exactly the picture's size in pixels.
#pragma once
#include <QImage>
#include <QLabel>
#include <QWidget>

class frmImage : public QWidget {
    Q_OBJECT
public:
    explicit frmImage(QWidget* parent = nullptr);
    QLabel* Picture2 = nullptr;

    // Loads a BMP, GIF or JPEG file with Qt's reader. On failure returns false
    // with the reader's error number in code; a picture larger than the size
    // cap is refused before it is decoded (code -1, message in refus).
    bool charge(const QString& chemin, int& code, QString* refusFr = nullptr, QString* refusEn = nullptr);
    // Makes pic the box's picture.
    void definit(const QImage& pic);
    const QImage& image() const { return image_; }

private:
    QImage image_;
};
