#pragma once
// The realistic page drawn directly with QPainter: the same texts, headlines,
// filled and shadowed polygons, metafile shapes and JPEG at the same places,
// everything that can be made before drawing (fonts, paths, gradients,
// decoded pictures, each text's fitted size and laid-out lines) made once. A
// reference for what a page of this content costs on the toolkit itself.

#include <QImage>

#include <memory>

class ReferencePage {
public:
    ReferencePage(double dpi, const QImage& photo);
    ~ReferencePage();
    ReferencePage(const ReferencePage&) = delete;
    ReferencePage& operator=(const ReferencePage&) = delete;

    // The panel's pixel size at this resolution.
    [[nodiscard]] QSize Size() const;
    // Clears the image white and draws the page, antialiased or not.
    void Draw(QImage& image, bool antialiased) const;
    // Antialiased, each text fitted to its cell and laid out afresh: what a
    // page costs the toolkit when nothing about its texts is known yet.
    void DrawFittingTexts(QImage& image) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
