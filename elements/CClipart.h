#pragma once
// A picture read from a file: a placeable Windows metafile, or a raster image
// through the imaging calls. The element keeps only the file's name (its
// content string), lower case and relative to the artwork folder where it
// lies below it, so cards keep working wherever the artwork is installed.

#include "CPageElement.h"
#include "GdiTypes.h"

class CClipart : public CPageElement {
    DECLARE_SERIAL(CClipart)
public:
    CClipart();
    CClipart(const CClipart& other);
    explicit CClipart(const CString& fileName);
    ~CClipart() override;

    // The element record only; the file name travels as the field's text.
    void Serialize(CArchive& ar) override;
    void DrawContent(CDrawContext& dc) override;
    [[nodiscard]] CPageElement* Clone() const override;
    // Lower-cases the name and, unless it is already relative (begins with
    // "."), stores it absolute or relative to the artwork folder.
    void SetText(const CString& fileName) override;
    // Editing a picture lets the user choose another file.
    CPageElement* Activate(CPageView* view, BOOL edit) override;
    // Every element attribute of the other picture and its raster option.
    virtual CClipart* AssignClipart(const CClipart& other);

    // Draws a placeable metafile stretched, unturned, over the element's
    // unrotated device rectangle; only its polygons and polylines turn with
    // the element. A missing or damaged file draws nothing and warns.
    void PlayMetafile(CDrawContext& dc, const CString& fileName);
    // The record callback of the metafile enumeration.
    static int MetaRecordCallback(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objects, LPARAM data);

    // The name, with the artwork folder put back for a relative name, in
    // lower case: the file the drawing opens.
    [[nodiscard]] CString GetFullFileName() const;
    // A metafile is a file whose extension begins with "wm" (".wmf").
    [[nodiscard]] static BOOL IsMetafileName(const CString& fileName);
    // The once-a-run warning about a picture that cannot be drawn: when the
    // "WarnMissingClipart" preference is set it is cleared and the user told
    // (the file named first in developer mode).
    static void WarnMissingClipart(const CString& fullFileName);

    // Non-zero asks the raster drawing for the imaging library's short load
    // (file dialog and dialog previews). Copied, never archived.
    int m_nRasterOption = 0;
};
