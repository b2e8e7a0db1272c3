// Makes what the program folder holds beside the pictures, with the
// program's own classes and writers: the symbol on the back of every new
// card (default.sym), the pictures of the built-in headline shapes
// (Head0.bmp to Head17.bmp), the six suppliers' paper-style databases and
// each occasion's template database of ready-made designs (Greets.tpl).
//
// Everything is written into a scratch folder inside the program folder
// first and renamed into place only when complete, so a failed step never
// leaves a half-written file; a file that cannot be made is left out with a
// message and the tool fails.
//
// Also draws the desktop icon (a PNG) to the path given last.
//
// Usage: make_card_library <library folder> <clip-art list> <program folder> <icon>

#include "CClipart.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CTextFieldRequest.h"
#include "CFilename.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CHeadline.h"
#include "CMainView.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CText.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"
#include "HeadlinePresets.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "WinPath.h"

#include "CBannerProject.h"
#include "CBusinessCardProject.h"
#include "CCertificateProject.h"
#include "CEnvelopeProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CLetterProject.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The database of the card papers (every fold but pre-printed paper), whose
// papers some designs use.
constexpr const char* kDesignPaperDatabase = "kestova.sty";

CString Win(const QString& linuxPath) { return AfxLinuxPathToWin(linuxPath); }

COLORREF Rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

CShading Solid(COLORREF colour)
{
    CShading shading(FALSE);
    shading.m_nKind = SHADING_SOLID;
    shading.m_clrStart = colour;
    return shading;
}

// --- the symbol on the back of every card ----------------------------------------------------

// Our mark: a heart in the rose of the splash picture, as one polygon whose
// vertices, like every polygon's, are measured from its frame's corner.
CPageElement* MakeMark(const CDoubleRect& frame)
{
    auto* heart = new CSquare;
    heart->SetFrameRect(frame);
    CPolygonBase outline(33);
    for (int i = 0; i <= 32; ++i) {
        const double t = 2.0 * kPi * i / 32.0;
        const double x = 16.0 * std::pow(std::sin(t), 3);
        const double y = 13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t);
        outline.SetPoint(CDoublePoint((0.5 + x / 34.0) * frame.Width(), (0.45 - y / 34.0) * frame.Height()), i);
    }
    heart->SetVertices(outline);
    heart->SetBackgroundShading(Solid(Rgb(206, 40, 80)));
    return heart;
}

CGroup* MakeDefaultSymbol()
{
    auto* group = new CGroup;
    group->AddMember(MakeMark(CDoubleRect(0.0, 0.0, 0.3, 0.3)));
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(0.36, 0.0, 1.9, 0.3));
    text->SetFaceName("Liberation Serif");
    text->SetFontHeight(11);
    text->SetItalic(TRUE);
    text->SetTextColor(Rgb(90, 60, 80));
    text->SetAlignment(1, 0);
    text->SetText("Made with Vellumore");
    group->AddMember(text);
    return group;
}

// --- the headline shape pictures ------------------------------------------------------------

bool WriteHeadlinePicture(int index, const QString& path)
{
    constexpr int kWidth = 96;
    constexpr int kHeight = 48;
    constexpr int kPpi = 48;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc;
        if (!dc.AttachImage(&image, kPpi, kPpi))
            return false;
        CHeadline headline;
        headline.SetFrameRect(CDoubleRect(0.05, 0.05, 1.95, 0.95));
        headline.ApplyPreset(index);
        headline.SetFaceName("Liberation Sans");
        headline.SetBold(TRUE);
        headline.SetTextColor(Rgb(40, 60, 140));
        headline.SetText("Abc");
        CDrawContext ctx(&dc);
        ctx.PushTransform();
        ctx.Scale(CDoublePoint(kPpi, kPpi));
        ctx.DrawElement(&headline);
        ctx.PopTransform();
    }
    return image.save(path, "BMP");
}

// --- the suppliers' paper styles ---------------------------------------------------------------

// The card's own paper and its panels: one style of each name for each, so
// that a style applied to a card finds its like on every panel.
const CRuntimeClass* const kCardKinds[] = {
    RUNTIME_CLASS(CGreetingCardProject), RUNTIME_CLASS(CPanel1Project),           RUNTIME_CLASS(CPanel23Project),
    RUNTIME_CLASS(CPanel4Project),       RUNTIME_CLASS(CGreetEnvelopeFrontProject),
};

struct PaperKindArt {
    const CRuntimeClass* cls;
    const char* what;
};

// The other paper with art: letterheads, envelopes, business-card sheets,
// certificates and banners.
const PaperKindArt kOtherKinds[] = {
    {RUNTIME_CLASS(CLetterProject), "Letterhead"},
    {RUNTIME_CLASS(CEnvelopeProject), "Envelope"},
    {RUNTIME_CLASS(CBusinessCardProject), "Business Cards"},
    {RUNTIME_CLASS(CCertificateProject), "Certificate"},
    {RUNTIME_CLASS(CBannerProject), "Banner"},
};

// The card styles of each supplier's database.
constexpr int kCardStylesPerSupplier = 4;

// A display name from a background's file name: "softrose" -> "Softrose".
CString ArtName(const QString& baseName)
{
    QString name = baseName;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return CString(name.toUtf8().constData());
}

void FillPaperStyles(CMainView& view, int supplier, const QStringList& backgrounds)
{
    view.FreePaperStyles();
    const CString file = GetPaperSupplierFile(supplier);
    AppendDefaultPaperStyles(&view.m_arPaperStyles, &view.m_nPaperStyles, file);
    const CString shortName = PaperSupplierNameForFile(file, FALSE);
    int serial = 100 * (supplier + 1);
    int k = 0;
    auto add = [&](const CRuntimeClass* cls, const CString& name, const QString& art) {
        auto* style = new CPaperStyle1;
        SetDefaultPaperStyle(style, cls);
        style->m_strName = name;
        style->m_strPartNumber.Format("%s-%d", LPCSTR(shortName.Left(2)), ++serial);
        style->m_strPicturePath = CString(".\\backgrnd\\") + CString(art.toUtf8().constData());
        style->m_strDatabaseFile = file;
        style->m_bPrintArt = TRUE;
        view.m_arPaperStyles.SetAtGrow(view.m_nPaperStyles++, style);
    };
    for (int n = 0; n < kCardStylesPerSupplier; ++n, ++k) {
        const QString art = backgrounds[(supplier * 7 + k) % backgrounds.size()];
        for (const CRuntimeClass* cls : kCardKinds)
            add(cls, shortName + " " + ArtName(QFileInfo(art).baseName()), art);
    }
    for (const PaperKindArt& kind : kOtherKinds) {
        for (int n = 0; n < 2; ++n, ++k) {
            const QString art = backgrounds[(supplier * 7 + k) % backgrounds.size()];
            add(kind.cls, shortName + " " + ArtName(QFileInfo(art).baseName()) + " " + kind.what, art);
        }
    }
}

// --- the ready-made designs ----------------------------------------------------------------------

struct Occasion {
    QString folder;
    CString name;
    std::vector<CString> tones;
    std::vector<std::pair<CString, CString>> verses; // front, inside
};

bool ReadOccasion(const QString& folder, Occasion* out)
{
    QFile file(folder + "/name.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    out->folder = folder;
    out->name = CString(in.readLine().trimmed().toUtf8().constData());
    const int tones = in.readLine().trimmed().toInt();
    for (int i = 0; i < tones; ++i)
        out->tones.emplace_back(in.readLine().trimmed().toUtf8().constData());
    QFile phrases(folder + "/phrase.txt");
    if (!phrases.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream verses(&phrases);
    while (!verses.atEnd()) {
        const QString front = verses.readLine().trimmed();
        if (front.isEmpty())
            break;
        const QString inside = verses.readLine().trimmed();
        // A "/" breaks the line, as the sentiment dialog reads it.
        out->verses.emplace_back(CString(QString(front).replace('/', "\r\n").toUtf8().constData()),
                                 CString(QString(inside).replace('/', "\r\n").toUtf8().constData()));
    }
    return !out->name.IsEmpty() && !out->tones.empty() && !out->verses.empty();
}

// The clip-art categories that suit each occasion's front, by folder name.
const std::map<QString, QStringList> kOccasionArt = {
    {"birthday", {"party", "dessert", "star"}},
    {"anniversary", {"love", "flower", "deco"}},
    {"thankyou", {"flower", "bird", "smiley"}},
    {"getwell", {"flower", "smiley", "weather"}},
    {"congrats", {"star", "party", "music"}},
    {"sympathy", {"flower", "tree", "bird"}},
    {"love", {"love", "flower", "bird"}},
    {"newbaby", {"animal", "star", "bird"}},
    {"wedding", {"love", "flower", "deco"}},
    {"holidays", {"xmas", "tree", "star"}},
};

// The shipped pictures of each category (those the conversion made).
std::map<QString, QStringList> ReadClipart(const QString& list, const QDir& clipart)
{
    std::map<QString, QStringList> byCategory;
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return byCategory;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        if (fields.size() >= 3 && clipart.exists(fields[1]))
            byCategory[fields[2].trimmed()].append(fields[1]);
    }
    return byCategory;
}

struct DesignLook {
    int preset;         // the headline shape
    COLORREF headColor; // the headline's colour
    const char* face;
};

const DesignLook kLooks[] = {
    {1, Rgb(190, 30, 60), "Liberation Serif"},  {4, Rgb(30, 90, 160), "Liberation Sans"},
    {7, Rgb(40, 120, 60), "Liberation Serif"},  {2, Rgb(150, 60, 150), "Liberation Sans"},
    {10, Rgb(200, 110, 20), "Liberation Serif"}, {13, Rgb(20, 110, 120), "Liberation Sans"},
    {5, Rgb(120, 40, 40), "Liberation Serif"},  {16, Rgb(60, 60, 140), "Liberation Sans"},
};

// The headline of an occasion's fronts: the greeting of the three occasions
// that have one, else the occasion's name.
CString HeadlineText(const Occasion& occasion)
{
    if (occasion.name == "Birthday")
        return "Happy Birthday";
    if (occasion.name == "Anniversary")
        return "Happy Anniversary";
    if (occasion.name == "Holidays")
        return "Happy Holidays";
    return occasion.name;
}

// The verses' type size: the longest line of a verse fits half the inside
// of the smallest card.
void SetVerseSize(CPageElement* field)
{
    if (auto* text = dynamic_cast<CText*>(field))
        text->SetFontHeight(14);
}

// The loaded database's card styles with art.
std::vector<const CPaperStyle1*> CardStyles(CMainView& view)
{
    std::vector<const CPaperStyle1*> styles;
    for (int i = 0; i < view.m_nPaperStyles; ++i) {
        const auto* style = static_cast<const CPaperStyle1*>(view.m_arPaperStyles[i]);
        if (style != nullptr && style->m_bPrintArt && style->m_nCategory == 6 && style->m_nPageIndex == 0)
            styles.push_back(style);
    }
    return styles;
}

CProject* MakeDesign(CMainView& view, const Occasion& occasion, int index, const QString& picture,
                     const std::vector<const CPaperStyle1*>& papers)
{
    const int fold = index % 6;
    auto* card = static_cast<CGreetingCardProject*>(view.CreateNewProject(RUNTIME_CLASS(CGreetingCardProject)));
    if (card == nullptr)
        return nullptr;
    card->SetFold(fold);
    card->CompleteCard();
    const CString tone = occasion.tones[size_t(index / 6) % occasion.tones.size()];
    const auto& verse = occasion.verses[size_t(index * 3) % occasion.verses.size()];
    CString name;
    name.Format("%s %d", LPCSTR(occasion.name), index + 1);
    card->SetName(name);
    card->SetTone(tone);

    const DesignLook& look = kLooks[size_t(index) % (sizeof(kLooks) / sizeof(kLooks[0]))];
    CProject* front = card->GetPage(kCardFront);
    const CDoubleRect page = GetPageFrameInParent(*front);
    const double w = page.Width();
    const double h = page.Height();
    auto at = [&](double a, double b, double c, double d) {
        return CDoubleRect(page.left + a * w, page.top + b * h, page.left + c * w, page.top + d * h);
    };
    auto* headline = new CHeadline;
    headline->SetFrameRect(at(0.08, 0.05, 0.92, 0.27));
    headline->ApplyPreset(look.preset);
    headline->SetFaceName(look.face);
    headline->SetBold(TRUE);
    headline->SetTextColor(look.headColor);
    headline->SetText(HeadlineText(occasion));
    front->AddElement(headline);

    auto* art = new CClipart(CString(".\\clipart\\") + CString(picture.toUtf8().constData()));
    // A square between the headline and the verse, whatever the panel's shape.
    const double side = std::min(0.6 * w, 0.47 * h);
    art->SetFrameRect(CDoubleRect(page.left + (w - side) / 2, page.top + 0.3 * h, page.left + (w + side) / 2,
                                  page.top + 0.3 * h + side));
    front->AddElement(art);

    CString wanted = "Sentiment1";
    if (CPageElement* field = front->FindElement(&FindByFieldKey, &wanted, TRUE)) {
        field->SetFrameRect(at(0.08, 0.8, 0.92, 0.95));
        SetVerseSize(field);
        field->SetText(verse.first);
    }
    wanted = "Sentiment3";
    if (CProject* inside = card->GetPage(kCardInside)) {
        if (CPageElement* field = inside->FindElement(&FindByFieldKey, &wanted, TRUE)) {
            SetVerseSize(field);
            field->SetText(verse.second);
        }
    }
    // Every fourth design's front is printed with the art of one of the
    // card papers, as the paper bar puts it there: the picture behind the
    // panel and the paper's name on the panel's own style, the panel's size
    // kept. A card for pre-printed paper takes the paper the user has.
    CPaperStyle1* frontStyle = front->GetPaperStyle();
    if (index % 4 == 1 && fold != kFoldPreprinted && !papers.empty() && frontStyle != nullptr) {
        const CPaperStyle1& paper = *papers[size_t(index / 4) % papers.size()];
        auto* background = new CClipart(paper.m_strPicturePath);
        background->SetFrameRect(page);
        front->SetBackgroundPicture(background);
        frontStyle->m_strName = paper.m_strName;
        frontStyle->m_strPicturePath = paper.m_strPicturePath;
        frontStyle->m_strPartNumber = paper.m_strPartNumber;
        frontStyle->m_bPrintArt = paper.m_bPrintArt;
    }
    card->GoToPage(kCardFront);
    return card;
}

// The desktop icon: a folded card with a heart, as on the splash picture.
QImage Icon()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 110), 3));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygonF({{18, 22}, {64, 16}, {64, 112}, {18, 118}}));
    p.setBrush(QColor(252, 236, 240));
    p.drawPolygon(QPolygonF({{64, 16}, {110, 28}, {110, 122}, {64, 112}}));
    QPainterPath heart;
    heart.moveTo(87, 90);
    heart.cubicTo(62, 70, 72, 44, 87, 57);
    heart.cubicTo(102, 44, 112, 70, 87, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 40, 80));
    p.drawPath(heart);
    return image;
}

// Moves every file of the scratch folder over its place in the program
// folder (the folder below it given by each file's relative name).
bool Publish(const QDir& scratch, const QString& relative, const QString& target)
{
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!QFile::rename(scratch.filePath(relative), target)) {
        std::fprintf(stderr, "make_card_library: cannot move %s into place\n", qPrintable(target));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_card_library <library folder> <clip-art list> <program folder> <icon>\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    // The tool's settings (the headline presets, the view's own) live in a
    // folder of its own, never the user's.
    QTemporaryDir config;
    setenv("VELLUMORE_CONFIG_DIR", qPrintable(config.path()), 1);
    QApplication app(argc, argv);

    const QString library = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString clipartList = QString::fromLocal8Bit(argv[2]);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    QDir().mkpath(program);
    QTemporaryDir scratchDir(program + "/.making-XXXXXX");
    if (!scratchDir.isValid()) {
        std::fprintf(stderr, "make_card_library: cannot make a scratch folder in %s\n", qPrintable(program));
        return 1;
    }
    const QDir scratch(scratchDir.path());
    // Stored names are relative to the program folder, which is also where
    // the built program finds its artwork.
    g_strProgramDir = Win(program);
    g_strArtworkDir = Win(program);
    WriteDefaultHeadlinePresets();

    CMainView view;
    SetPageView(&view);
    bool ok = true;
    int made = 0;

    // The symbol, first: every new card's back reads it.
    {
        std::unique_ptr<CGroup> symbol(MakeDefaultSymbol());
        CFilename file(Win(scratch.filePath("default.sym")));
        if (view.WriteSymbolGroup(*symbol, file) && Publish(scratch, "default.sym", program + "/default.sym"))
            ++made;
        else
            ok = false;
    }

    for (int i = 0; i < kBuiltInHeadlinePresetCount; ++i) {
        const QString name = QStringLiteral("Head%1.bmp").arg(i);
        if (WriteHeadlinePicture(i, scratch.filePath(name)) && Publish(scratch, name, program + "/" + name)) {
            ++made;
        } else {
            std::fprintf(stderr, "make_card_library: headline picture %s left out\n", qPrintable(name));
            ok = false;
        }
    }

    const QStringList backgrounds = QDir(program + "/backgrnd").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    if (backgrounds.isEmpty()) {
        std::fprintf(stderr, "make_card_library: no backgrounds in %s/backgrnd\n", qPrintable(program));
        ok = false;
    }
    for (int s = 0; s < g_nPaperSuppliers && !backgrounds.isEmpty(); ++s) {
        const QString file = QString::fromUtf8(LPCSTR(GetPaperSupplierFile(s)));
        FillPaperStyles(view, s, backgrounds);
        view.SavePaperStyles(Win(scratch.filePath(file)));
        view.FreePaperStyles();
        if (QFile::exists(scratch.filePath(file)) && Publish(scratch, file, program + "/" + file)) {
            ++made;
        } else {
            std::fprintf(stderr, "make_card_library: paper database %s left out\n", qPrintable(file));
            ok = false;
        }
    }

    view.LoadPaperStyles(kDesignPaperDatabase);
    const std::vector<const CPaperStyle1*> papers = CardStyles(view);
    if (papers.empty()) {
        std::fprintf(stderr, "make_card_library: %s has no card papers\n", kDesignPaperDatabase);
        ok = false;
    }
    const std::map<QString, QStringList> clipart = ReadClipart(clipartList, QDir(program + "/clipart"));
    const QDir everyday(library + "/Everyday");
    for (const QString& folder : everyday.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Occasion occasion;
        if (!ReadOccasion(everyday.filePath(folder), &occasion)) {
            std::fprintf(stderr, "make_card_library: occasion %s has no name, tones or verses\n", qPrintable(folder));
            ok = false;
            continue;
        }
        QStringList pictures;
        const auto wanted = kOccasionArt.find(folder);
        for (const QString& category : wanted != kOccasionArt.end() ? wanted->second : QStringList{"star"}) {
            const auto found = clipart.find(category);
            if (found != clipart.end())
                pictures += found->second;
        }
        if (pictures.isEmpty()) {
            std::fprintf(stderr, "make_card_library: no clip-art for %s\n", qPrintable(folder));
            ok = false;
            continue;
        }
        // A design for every fold in every tone, so that the rack offers
        // some for whatever the user picks.
        const int designs = 6 * int(occasion.tones.size());
        view.FreeTemplates();
        for (int i = 0; i < designs; ++i) {
            const QString& picture = pictures[(i * 5) % pictures.size()];
            view.m_arTemplates.SetAtGrow(i, MakeDesign(view, occasion, i, picture, papers));
        }
        view.m_nTemplates = designs;
        const QString relative = "Template/Greets/Everyday/" + folder + "/Greets.tpl";
        QDir().mkpath(QFileInfo(scratch.filePath(relative)).path());
        const bool saved = view.SaveTemplates(Win(scratch.filePath(relative)));
        view.FreeTemplates();
        if (saved && Publish(scratch, relative, program + "/" + relative)) {
            ++made;
        } else {
            std::fprintf(stderr, "make_card_library: designs of %s left out\n", qPrintable(folder));
            ok = false;
        }
    }
    view.FreePaperStyles();
    SetPageView(nullptr);
    const QString icon = QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath();
    if (Icon().save(scratch.filePath("icon.png"), "PNG") && Publish(scratch, "icon.png", icon)) {
        ++made;
    } else {
        std::fprintf(stderr, "make_card_library: icon %s left out\n", qPrintable(icon));
        ok = false;
    }
    std::printf("make_card_library: %d files in %.1f s\n", made, double(timer.elapsed()) / 1000.0);
    return ok ? 0 : 1;
}
