// Writes the seed inputs of every fuzz target into <folder>/<reader>/, made
// by the program's own writers (project and symbol files, the settings file,
// the built-in headline presets) and, for the formats the program only
// reads (metafiles, paper import lines), assembled record by record here.
//
//     vm_fuzz_seeds <folder>

#include "FuzzRoad.h"

#include "CArchive.h"
#include "CClipart.h"
#include "CFile.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CHeadline.h"
#include "CNewProjectParams.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CText.h"
#include "HeadlinePresets.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "SymbolFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Set once, by main, before the first seed is written; Put builds every path from it.
QString g_root;

// The reader name is the folder under the root and has to agree with what FuzzReaderName gives,
// since that is where a reader's seeds are looked for. The folder is made on first use. A seed of
// the same name is replaced, so running the generator again refreshes the files. A file that
// cannot be opened is skipped.
void Put(const char* reader, const std::string& name, const Bytes& bytes)
{
    const QString folder = g_root + "/" + reader;
    QDir().mkpath(folder);
    QFile file(folder + "/" + QString::fromStdString(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// The characters go out as they stand, with no terminating zero and no line-end translation, so
// the seeds with "\r\n" and those with "\n" alone really differ on disk.
void PutText(const char* reader, const std::string& name, const std::string& text)
{
    Put(reader, name, Bytes(text.begin(), text.end()));
}

// The file bytes of an object as the editor stores it: version word, object.
Bytes Stored(CObject* object)
{
    CMemFile memory;
    {
        // The archive buffers what it is given, so it is closed and gone before GetData takes the
        // bytes; read earlier, the tail of the object could still be in the buffer.
        CArchive ar(&memory, CArchive::store, 512);
        WriteFileVersion(ar, g_dwFileVersion);
        ar.WriteObject(object);
        ar.Close();
    }
    return memory.GetData();
}

// A few elements of each kind the pages hold, one of them shadowed.
void AddContent(CProject* page)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    square->SetPosition(CDoublePoint(0.5, 0.5));
    // The change is made to a copy, so it is SetShadow that puts the shadow on the square.
    CShadow shadow = square->GetShadow();
    shadow.m_bOn = TRUE;
    shadow.m_nSteps = 8;
    square->SetShadow(shadow);
    page->AddElement(square);

    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    text->SetPosition(CDoublePoint(0.5, 2.0));
    text->SetText("Many happy returns");
    page->AddElement(text);

    auto* headline = new CHeadline;
    headline->SetFrameRect(CDoubleRect(0.0, 0.0, 3.0, 1.0));
    headline->SetPosition(CDoublePoint(0.25, 3.0));
    headline->SetText("Congratulations");
    // The angle is set after the preset, so 12 is what the headline ends up with whatever the
    // preset itself sets.
    headline->ApplyPreset(3);
    headline->SetAngle(12.0);
    page->AddElement(headline);

    // The picture is given by file name only; the generator writes no such file.
    auto* picture = new CClipart(CString("rose.wmf"));
    picture->SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    picture->SetPosition(CDoublePoint(2.0, 0.5));
    page->AddElement(picture);
}

void ProjectSeeds()
{
    // One seed for each row of the type table. A row whose class does not make a CProject is
    // dropped: the cast gives null, and the object is deleted through its base pointer. Content
    // goes on the current page alone, after InitNewProject and CompleteCard have set the card up,
    // and the page may be missing, in which case the project is stored without it.
    for (int i = 0; i < g_nProjectTypes; ++i) {
        const CProjectTypeInfo& row = ProjectTypeTable[i];
        CObject* object = row.m_pClass->CreateObject();
        auto* project = dynamic_cast<CProject*>(object);
        if (project == nullptr) {
            delete object;
            continue;
        }
        CNewProjectParams params(kFoldQuarterPortrait);
        project->InitNewProject(&params);
        project->CompleteCard();
        if (CProject* page = project->GetCurrentPage())
            AddContent(page);
        // The file is named by class and extension together, so types that share an extension
        // still get files of their own.
        Put("project", std::string(row.m_pClass->m_lpszClassName) + "." + LPCSTR(row.m_strExtension),
            Stored(project));
        delete project;
    }
}

void SymbolSeeds()
{
    auto* group = new CGroup;
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    group->AddElement(square);
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    text->SetText("Symbol");
    group->AddElement(text);
    // The group's own frame is set last, over the same 2 by 1 box as its elements. Only the group
    // is deleted afterwards; the square and the text were handed to it by AddElement.
    group->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    Put("symbol", "default.sym", Stored(group));
    delete group;
}

// A placeable metafile assembled from its records.
class Meta {
public:
    // A record is a 32-bit size, a 16-bit function number and its parameters. The size counts
    // 16-bit words and includes the three words of size and function, so a record with two
    // parameters has size 5. Negative parameters are cut to their low 16 bits, which keeps their
    // two's complement form. Returning the object lets calls be chained in playing order.
    Meta& Record(unsigned function, std::vector<int> words)
    {
        const unsigned size = unsigned(3 + words.size());
        Dword(m_records, size);
        Word(m_records, function);
        for (int w : words)
            Word(m_records, unsigned(w) & 0xFFFF);
        m_largest = std::max(m_largest, size);
        return *this;
    }
    // For records whose parameters are not all words. The body must have an even number of bytes,
    // because the size is counted in whole words: the 50-byte font below gives 3 + 25 = 28.
    Meta& Raw(unsigned function, const Bytes& body)
    {
        const unsigned size = unsigned(3 + body.size() / 2);
        Dword(m_records, size);
        Word(m_records, function);
        m_records.insert(m_records.end(), body.begin(), body.end());
        m_largest = std::max(m_largest, size);
        return *this;
    }
    // Puts the 22-byte placeable header and the 18-byte metafile header in front of the records.
    // Call it once, after the last record: it appends the end record to m_records itself, and a
    // second call would append another.
    Bytes File(int left, int top, int right, int bottom, unsigned unitsPerInch, unsigned objects)
    {
        // The end record comes before the headers are built, because the total size has to include
        // it.
        Record(0x0000, {});
        Bytes out;
        Dword(out, 0x9AC6CDD7);
        Word(out, 0);
        for (int v : {left, top, right, bottom})
            Word(out, unsigned(v) & 0xFFFF);
        Word(out, unitsPerInch);
        Dword(out, 0);
        // The checksum is the exclusive or of the ten words written so far, so nothing may be
        // added to the header above without changing the 20. For shapes.wmf the two halves of the
        // key give 0x5711, the two 100s cancel out, and 1440 (0x05A0) makes it 0x52B1.
        unsigned sum = 0;
        for (size_t i = 0; i < 20; i += 2)
            sum ^= unsigned(out[i]) | unsigned(out[i + 1]) << 8;
        Word(out, sum);
        Word(out, 1);
        Word(out, 9);
        Word(out, 0x300);
        // The size is in words and leaves out the placeable header. In picture.wmf the records
        // take 5 + 5 + 42 + 3 = 55 words, so 64 is written, and the largest record is 42.
        Dword(out, unsigned(9 + m_records.size() / 2));
        Word(out, objects);
        Dword(out, m_largest);
        Word(out, 0);
        out.insert(out.end(), m_records.begin(), m_records.end());
        return out;
    }
    // Low byte first, whatever the machine's own byte order; Dword builds on it, low word first.
    static void Word(Bytes& b, unsigned v)
    {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    }
    static void Dword(Bytes& b, unsigned v)
    {
        Word(b, v & 0xFFFF);
        Word(b, v >> 16);
    }

private:
    Bytes m_records;
    // Size in words of the longest record so far, which the metafile header has to state.
    unsigned m_largest = 0;
};

void MetafileSeeds()
{
    // Most parameters are in reverse order, vertical before horizontal: the ellipse {70, 40, 40,
    // 10} is bottom, right, top, left. The polygon and polyline records instead hold a count and
    // then x, y pairs, and the 0x0538 record holds the number of polygons, the count of each, then
    // all points: two of three points, twelve coordinates. Objects are selected by their order of
    // creation, brush 0 and pen 1.
    Meta shapes;
    shapes.Record(0x020B, {0, 0})
        .Record(0x020C, {100, 100})
        .Record(0x02FC, {0, 0x00FF, 0, 0})       // red solid brush
        .Record(0x012D, {0})
        .Record(0x02FA, {0, 2, 0, 0xFF00, 0})    // green pen, width 2
        .Record(0x012D, {1})
        .Record(0x0324, {4, 10, 10, 50, 10, 50, 50, 10, 50})
        .Record(0x0325, {3, 60, 20, 90, 20, 90, 40})
        .Record(0x0538, {2, 3, 3, 0, 0, 20, 0, 10, 20, 60, 60, 90, 60, 75, 90})
        .Record(0x041B, {90, 90, 60, 60})        // rectangle
        .Record(0x061C, {10, 10, 95, 95, 5, 5})  // round rectangle
        .Record(0x0418, {70, 40, 40, 10})        // ellipse
        .Record(0x0817, {0, 50, 50, 0, 90, 90, 10, 10}) // arc
        .Record(0x081A, {0, 50, 50, 0, 90, 90, 10, 10}) // pie
        .Record(0x0830, {50, 0, 0, 50, 90, 90, 10, 10}) // chord
        .Record(0x0214, {5, 5})
        .Record(0x0213, {95, 5});
    // The last argument is the number of objects created, here the brush and the pen; text.wmf has
    // one font, picture.wmf none.
    Put("metafile", "shapes.wmf", shapes.File(0, 0, 100, 100, 1440, 2));

    // A font and a line of text.
    Bytes font;
    // Five words starting with the height, -12, and ending with the weight, 400, then eight single
    // bytes, then the face name.
    for (int v : {-12, 0, 0, 0, 400})
        Meta::Word(font, unsigned(v) & 0xFFFF);
    for (int i = 0; i < 8; ++i)
        font.push_back(0);
    const std::string face = "Liberation Serif";
    font.insert(font.end(), face.begin(), face.end());
    // The face name field is 32 bytes, filled up with zeros: the 16 letters here get 16. A longer
    // name than 32 would make the count wrap round.
    font.insert(font.end(), 32 - face.size(), 0);
    Meta text;
    text.Record(0x020B, {0, 0}).Record(0x020C, {200, 100}).Raw(0x02FB, font).Record(0x012D, {0});
    text.Record(0x0209, {0x00FF, 0}).Record(0x0102, {1});
    // Characters are packed two to a word, the first in the low byte: 0x6548 is "H" then "e". The
    // position follows the string, y before x.
    text.Record(0x0521, {4, 0x6548, 0x6C6C, 20, 10}); // "Hell" at (10, 20)
    Put("metafile", "text.wmf", text.File(0, 0, 200, 100, 720, 1));

    // A 2 by 2 picture of 1-bit colour, stretched over the box.
    Bytes dib;
    Meta::Dword(dib, 0x00CC0020);                      // SRCCOPY
    Meta::Word(dib, 0);                                // colours in the table
    for (int v : {2, 2, 0, 0, 100, 100, 0, 0})         // source h, w, y, x; destination h, w, y, x
        Meta::Word(dib, unsigned(v) & 0xFFFF);
    // The bitmap header of 40 bytes: its own size, width, height, one plane and one bit per pixel,
    // then six more numbers of which only the colours used is not zero. That 2 matches the two
    // colour entries after it.
    Meta::Dword(dib, 40);
    Meta::Dword(dib, 2);
    Meta::Dword(dib, 2);
    Meta::Word(dib, 1);
    Meta::Word(dib, 1);
    for (int i = 0; i < 6; ++i)
        Meta::Dword(dib, i == 4 ? 2 : 0);              // compression .. colours used
    Meta::Dword(dib, 0x000000);
    Meta::Dword(dib, 0xFFFFFF);
    // Bitmap rows are padded to four bytes, so each row of two pixels takes a whole Dword.
    Meta::Dword(dib, 0x40000000);
    Meta::Dword(dib, 0x80000000);
    Meta picture;
    picture.Record(0x020B, {0, 0}).Record(0x020C, {100, 100}).Raw(0x0F43, dib);
    Put("metafile", "picture.wmf", picture.File(0, 0, 100, 100, 1440, 0));
}

void PaperLineSeeds()
{
    // Name, part number, picture, page (4), margins (4), landscape, print
    // art, editable, database, columns, rows, spacing (2), spare, category,
    // page index.
    PutText("paperline", "plain.txt",
            "Plain Letter,L100,nopaper.wmf,0,0,8.5,11,0.25,0.25,0.25,0.25,0,1,1,plain.sty,1,1,0,0,0,6,0");
    // By the order above: a page of 3.5 by 2, margins of 0.1, landscape and print art on, editable
    // off, 2 columns by 5 rows, the first spacing 0.25, category 0 and page index 3.
    PutText("paperline", "cards.txt",
            "Birthday Sheet,BC-220,.\\papers\\bday.wmf,0,0,3.5,2,0.1,0.1,0.1,0.1,1,1,0,bday.sty,2,5,0.25,0,0,0,3");
}

void HeadlineSeeds()
{
    for (int i = 0; i < kBuiltInHeadlinePresetCount; ++i)
        PutText("headline", "preset" + std::to_string(i) + ".txt", GetBuiltInHeadlinePreset(i));
}

// Writes through the program's own profile calls, so FuzzRoadInit must have run: it provides the
// fresh settings folder that these values go to.
void SettingsSeeds()
{
    WriteProfileInt("Settings", "FitToPage", 1);
    WriteProfileInt("Settings", "Reduction", 75000);
    WriteProfileString("Settings", "CurrentFile", "c:\\cards\\birthday.crd");
    WriteProfileInt("Preference", "SnapTo", 1);
    WriteProfileInt("Preference", "SnapWidth", 8);
    WriteProfileInt("Preference", "Units", 1);
    WriteDefaultHeadlinePresets();
    // The seed is read back from the settings file itself, so the values must be flushed to it
    // first.
    AfxFlushProfile();
    QFile file(AfxGetProfilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        Put("settings", "settings.ini", Bytes(text.begin(), text.end()));
    }
}

void DatabaseSeeds()
{
    std::vector<CPaperStyle1*> styles;
    for (int i = 0; i < 3; ++i) {
        auto* style = new CPaperStyle1;
        // Without the cast the sum is an int and not a letter; the names come out as Style A, B
        // and C, with page indexes 0, 1 and 2.
        style->m_strName = CString("Style ") + char('A' + i);
        style->m_strPartNumber = "P-1";
        style->m_nCategory = 6;
        style->m_nPageIndex = i;
        style->m_strPicturePath = ".\\backgrnd\\an2.jpg";
        styles.push_back(style);
    }
    // The call takes the styles over, so they are neither deleted nor used after it. The same
    // holds for the papers and the designs below.
    const std::string sty = FuzzWritePaperStyles(styles);
    Put("paperstyles", "kestova.sty", Bytes(sty.begin(), sty.end()));
    // Papers the stationery dialog lists: its category, page index 0.
    std::vector<CPaperStyle1*> papers;
    for (double width : {8.5, 11.0}) {
        auto* style = new CPaperStyle1;
        style->m_strName = width < 10 ? "Letter" : "Letter;Wide";
        style->m_strPartNumber = "S-1";
        style->m_nCategory = 0;
        // The two sides add up to 19.5, so the widths give 8.5 by 11 and 11 by 8.5.
        style->m_rcPage = CDoubleRect(0.0, 0.0, width, 19.5 - width);
        style->m_strPicturePath = ".\\backgrnd\\st1.jpg";
        papers.push_back(style);
    }
    const std::string stationery = FuzzWritePaperStyles(papers);
    Put("paperstyles", "stationery.sty", Bytes(stationery.begin(), stationery.end()));

    std::vector<CProject*> designs;
    for (int fold : {0, 1, 3}) {
        auto* card = new CGreetingCardProject(0);
        CNewProjectParams params(fold);
        card->InitNewProject(&params);
        card->CompleteCard();
        if (CProject* page = card->GetCurrentPage())
            AddContent(page);
        designs.push_back(card);
    }
    const std::string tpl = FuzzWriteTemplates(designs);
    Put("templates", "Greets.tpl", Bytes(tpl.begin(), tpl.end()));
}

void PictureSeeds()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The name serves both as Qt's encoder and as the file's extension.
    for (const char* format : {"JPEG", "PNG", "BMP"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        Put("picture", std::string("picture.") + format, Bytes(bytes.begin(), bytes.end()));
    }
}

void TextSeeds()
{
    // The second line is the number of names after it, and both name seeds keep to it: 3 with
    // three names, 2 with two.
    PutText("nametext", "name.txt", "Birthday\r\n3\r\nFunny\r\nSweet\r\nCute\r\n");
    PutText("nametext", "name-lf.txt", "Birthday\n2\nFunny\nSweet\n");
    PutText("phrasetext", "phrase.txt",
            "Happy Birthday!/Have a great day\r\nMany happy returns\r\nMake a wish\r\nand blow out the candles\r\n"
            "\r\nnever read\r\n");
    PutText("phrasetext", "phrase-lf.txt", "One\ntwo\nthree\n");
    PutText("rhymereply", "reply.txt", "3\tcat\r\nbat\r\nhat\r\nmat\r\n");
    // An uneven reply: it announces 5 but has fewer words, has a tab where a line end is expected,
    // and stops without a final line end.
    PutText("rhymereply", "short.txt", "5\tcat\r\nbat\rhat");
    PutText("rhymedic", "rhyme.dic", "VELLUMORE RHYMES 1\nae t\tbat cat hat\nuw n\tmoon soon\nae t s\tcats hats\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    // Comes before every seed function, as they need the application object, the settings folder
    // and the view; FuzzRoadDone releases the view after the last of them.
    FuzzRoadInit();
    ProjectSeeds();
    SymbolSeeds();
    MetafileSeeds();
    PaperLineSeeds();
    HeadlineSeeds();
    SettingsSeeds();
    DatabaseSeeds();
    TextSeeds();
    PictureSeeds();
    FuzzRoadDone();
    return 0;
}
