#pragma once
// JPEG pictures: the compressed bytes are kept, the header gives the size when
// read, and the image data is decoded by libjpeg at the first draw.

#include "base/Graphics.h"

#include <QImage>
#include <QPoint>
#include <future>

class TJPEGImage : public TGraphic {
public:
    const char* ClassName() const override { return "TJPEGImage"; }
    // Keeps the bytes and parses the header (raises EJPEG on a fatal error).
    // No bytes at all make an empty picture that fails only when drawn.
    void LoadFromBytes(const QByteArray& bytes) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // The first draw decodes; a fatal decoding error raises EJPEG from that
    // draw, after which the rows decoded so far are drawn without raising.
    void Draw(QPainter& painter, QPoint at) override;
    // Decodes now if not yet done (what the first draw does); takes over a
    // decoding started ahead.
    void Decode();
    // Starts decoding on a worker thread; the first draw takes it over. A
    // fatal error is still raised from that draw.
    void PrepareToDraw() override;
    bool Decoded() const { return decodeTried_; }
    int DecodedRows() const { return decodedRows_; }
    const QImage& Bitmap() const { return bitmap_; }

private:
    struct DecodeResult {
        QImage bitmap;
        int rows = 0;
        int error = 0;  // libjpeg's message number, 0 for none
    };
    static DecodeResult DecodeBytes(const QByteArray& bytes);

    QByteArray bytes_;
    int width_ = 0;
    int height_ = 0;
    bool decodeTried_ = false;
    int decodedRows_ = 0;
    QImage bitmap_;
    std::future<DecodeResult> ahead_;  // waited for when dropped
};

// What a teacher needs to know of a JPEG file beyond whether it shows: it is
// decoded whole, as the screen decodes it.
struct JpegFacts {
    int error = 0;  // libjpeg's message number of a fatal error, 0 for none
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool dataEndedEarly = false;  // the file ends before the picture's data does
    int rowsWithData = 0;         // rows decoded from data before it ended
    QByteArray iccProfile;        // the embedded colour profile, if any
};
JpegFacts InspectJpeg(const QByteArray& bytes);
