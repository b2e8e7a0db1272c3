// Walks what the build made for the program to ship, with the program's own
// readers: every clip-art picture reads and draws, every occasion of the
// card library has its name, its tones, its verses and a database of designs
// that open and draw, every supplier's paper database serves every paper of
// the project types, and the symbol and headline pictures are there.

#include "CSentimentDlg.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CFilename.h"
#include "CGreetingCardProject.h"
#include "CGroup.h"
#include "CMainView.h"
#include "CPaperStyle1.h"
#include "CTemplateFilter.h"
#include "CTextFieldRequest.h"
#include "DatabaseStreams.h"
#include "HeadlinePresets.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"
#include "SymbolFile.h"
#include "CFile.h"
#include "DrawUtil.h"
#include "ImageLibrary.h"
#include "SvgToMetaFile.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

const QString kProgramDir = QString::fromUtf8(VM_PROGRAM_DIR);

// The program and artwork folders are the build's program folder while a
// test runs, as they are for the built program.
class ProgramFolders {
public:
    // Both globals are saved before the body overwrites them. The new value is a Windows path, as
    // callers append names to it with a backslash.
    ProgramFolders() : m_program(g_strProgramDir), m_artwork(g_strArtworkDir)
    {
        g_strProgramDir = AfxLinuxPathToWin(kProgramDir);
        g_strArtworkDir = g_strProgramDir;
    }
    ~ProgramFolders()
    {
        g_strProgramDir = m_program;
        g_strArtworkDir = m_artwork;
    }
    // A copy would put the saved folders back a second time when it is destroyed.
    ProgramFolders(const ProgramFolders&) = delete;
    ProgramFolders& operator=(const ProgramFolders&) = delete;

private:
    CString m_program;
    CString m_artwork;
};

// The tones of an occasion's name.txt.
std::set<CString> Tones(const CString& folder)
{
    // The file holds the occasion's name, then the number of tones, then one tone a line. The
    // result is a set, so a repeated tone counts once; without the file it is empty.
    std::set<CString> tones;
    CFile name;
    if (!name.Open(folder + "\\name.txt", CFile::modeRead))
        return tones;
    // Reads past the occasion's name to get to the count.
    ReadLine(&name);
    const int count = std::atoi(ReadLine(&name));
    for (int i = 0; i < count; ++i)
        tones.insert(ReadLine(&name));
    return tones;
}

// Pixels of a page that are not white, drawn at 24 pixels an inch.
int InkedPixels(CPageElement* page)
{
    // The page becomes 204 by 264 pixels, 53856 in all, which is the scale for the ink thresholds
    // of the callers.
    QImage image(8.5 * 24, 11 * 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the drawing objects before the pixels are read back.
        CDC dc;
        dc.AttachImage(&image, 24, 24);
        CDrawContext ctx(&dc);
        ctx.PushTransform();
        // Page elements are measured in inches, so one unit has to become 24 pixels.
        ctx.Scale(CDoublePoint(24, 24));
        ctx.DrawElement(page);
        ctx.PopTransform();
    }
    // The comparison is with pure white, so even the palest tint counts.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return inked;
}

TEST(ShippedContentTest, EveryClipartPictureReadsAndDraws)
{
    const QDir clipart(kProgramDir + "/clipart");
    const QStringList pictures = clipart.entryList({"*.wmf"}, QDir::Files);
    EXPECT_GE(pictures.size(), 300);
    for (const QString& name : pictures) {
        // The name filter of QDir ignores case by default, so a picture with capitals in its name
        // is still listed and is caught here.
        EXPECT_EQ(name, name.toLower());
        QFile file(clipart.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_GT(DrawnPixels(file.readAll(), 48), 0) << name.toStdString();
    }
}

TEST(ShippedContentTest, EveryOccasionHasItsNameTonesAndVerses)
{
    const QString everyday = kProgramDir + "/Template/Greets/Everyday";
    ASSERT_TRUE(QFile::exists(everyday + "/name.txt"));
    const QStringList occasions = QDir(everyday).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(occasions.size(), 10);
    for (const QString& occasion : occasions) {
        const CString folder = AfxLinuxPathToWin(everyday + "/" + occasion);
        CFile name;
        // The reads below follow the same order as Tones: name, count, tones. They depend on the
        // open file, hence an ASSERT.
        ASSERT_TRUE(name.Open(folder + "\\name.txt", CFile::modeRead)) << occasion.toStdString();
        EXPECT_FALSE(ReadLine(&name).IsEmpty());
        const int tones = std::atoi(ReadLine(&name));
        EXPECT_GE(tones, 1) << occasion.toStdString();
        for (int i = 0; i < tones; ++i)
            EXPECT_FALSE(ReadLine(&name).IsEmpty()) << occasion.toStdString();
        // Lines come in pairs, and 25 pairs need at least 50 lines. With 51 lines the first check
        // passes, as 51 / 2 is 25, and the second one fails.
        const std::vector<CString> lines = ReadVerseLines(folder);
        EXPECT_GE(lines.size() / 2, 25u) << occasion.toStdString();
        EXPECT_EQ(lines.size() % 2, 0u) << occasion.toStdString();
    }
}

TEST(ShippedContentTest, BackgroundsCarryStampsAndTheProgramItsPictures)
{
    const QDir backgrounds(kProgramDir + "/backgrnd");
    const QStringList pictures = backgrounds.entryList({"*.jpg"}, QDir::Files);
    EXPECT_GE(pictures.size(), 20);
    EXPECT_TRUE(pictures.contains("an2.jpg"));
    for (const QString& name : pictures) {
        const CString path = AfxLinuxPathToWin(backgrounds.filePath(name));
        // The stamp and the full picture are checked apart, since a picture can decode well and
        // carry no stamp.
        EXPECT_FALSE(ImageReadStampBytes(path).isEmpty()) << name.toStdString();
        EXPECT_FALSE(QImage(backgrounds.filePath(name)).isNull()) << name.toStdString();
    }
    EXPECT_FALSE(QImage(kProgramDir + "/splash.bmp").isNull());
    for (const char* name : {"/notavail.wmf", "/nopaper.wmf"}) {
        QFile file(kProgramDir + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(DrawnPixels(file.readAll()), 0) << name;
    }
}

TEST(ShippedContentTest, EveryOccasionsDesignsCoverEachFoldInEachToneAndDraw)
{
    // Stands for the whole test, so that files looked up through the program and artwork folders
    // come from the build; its destructor puts the old folders back.
    ProgramFolders folders;
    CMainView view;
    SetPageView(&view);
    const QString everyday = kProgramDir + "/Template/Greets/Everyday";
    const QStringList occasions = QDir(everyday).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(occasions.size(), 10);
    for (const QString& occasion : occasions) {
        SCOPED_TRACE(occasion.toStdString());
        const CString folder = AfxLinuxPathToWin(everyday + "/" + occasion);
        const CString path = folder + "\\Greets.tpl";
        // The path that comes back has to be the one asked for. The designs are then taken from
        // the view by index.
        ASSERT_EQ(view.LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), path), path);
        EXPECT_GE(view.GetTemplateCount(), 6);
        // Every fold in every tone, so the rack has designs for any choice.
        std::set<std::pair<int, CString>> kinds;
        int onPaper = 0;
        // The verses are the occasion's own, as the sentiment dialog reads
        // them (its line breaks included).
        const std::vector<CString> lines = ReadVerseLines(folder);
        // Lookup in the set is exact: a verse that differs by one character or line break is
        // counted 0 times.
        const std::set<CString> verses(lines.begin(), lines.end());
        auto verseOf = [](CProject* page, const char* key) {
            // The search gets the key by pointer, so the CString has to live until it returns. A
            // missing page or field gives a placeholder text, which makes the verse check fail
            // instead of crashing on a null pointer.
            CString wanted = key;
            CPageElement* field = page != nullptr ? page->FindElement(&FindByFieldKey, &wanted, TRUE) : nullptr;
            return field != nullptr ? field->GetText() : CString("<none>");
        };
        for (int i = 0; i < view.GetTemplateCount(); ++i) {
            auto* design = dynamic_cast<CGreetingCardProject*>(view.GetTemplate(i));
            ASSERT_NE(design, nullptr);
            // Several designs may share a fold and a tone. The set keeps such a pair once, so the
            // comparison after the loop asks for coverage, not for a fixed number of designs.
            kinds.insert({design->GetFold(), design->GetTone()});
            EXPECT_EQ(verses.count(verseOf(design->GetPage(kCardFront), "Sentiment1")), 1u);
            EXPECT_EQ(verses.count(verseOf(design->GetPage(kCardInside), "Sentiment3")), 1u);
            // A front printed with a paper's art shows the art behind it,
            // at the panel's own size.
            CProject* front = design->GetPage(kCardFront);
            // Fronts on papers without art are passed over; onPaper counts the others, and the
            // occasion needs at least two of them.
            if (const CPaperStyle1* paper = front->GetPaperStyle(); paper != nullptr && paper->m_bPrintArt) {
                ++onPaper;
                ASSERT_NE(front->GetBackgroundPicture(), nullptr);
                CString picture = paper->m_strPicturePath;
                // The background's path is expected in lower case, so the paper's own spelling is
                // lowered before the two are compared.
                picture.MakeLower();
                EXPECT_EQ(front->GetBackgroundPicture()->GetText(), picture);
                EXPECT_DOUBLE_EQ(front->GetBackgroundPicture()->GetFrameRect().Width(), front->GetFrameRect().Width());
            }
            EXPECT_FALSE(design->GetName().IsEmpty());
            // Opened as a new card is: a copy with all its panels, whose
            // front and inside carry ink (art, headline, verses).
            std::unique_ptr<CGreetingCardProject> card(static_cast<CGreetingCardProject*>(design->Clone()));
            // The clone is completed and goes with its unique_ptr at the end of the round, while
            // the design itself stays with the view.
            card->CompleteCard();
            EXPECT_GE(card->GetPageCount(), 4);
            EXPECT_GT(InkedPixels(card->GetPage(kCardFront)), 200) << LPCSTR(design->GetName());
            EXPECT_GT(InkedPixels(card->GetPage(kCardInside)), 20) << LPCSTR(design->GetName());
        }
        // Equality works both ways: with two tones the six folds give 12 pairs, and a pair that is
        // missing fails just as a tone that name.txt does not list.
        std::set<std::pair<int, CString>> wanted;
        for (int fold = 0; fold < 6; ++fold)
            for (const CString& tone : Tones(folder))
                wanted.insert({fold, tone});
        EXPECT_EQ(kinds, wanted);
        EXPECT_GE(onPaper, 2);
        // Empties the view before the next occasion's file is loaded. Design pointers from this
        // round must not be used after it.
        view.FreeTemplates();
    }
    // Clears the page view while the local view it points to still exists.
    SetPageView(nullptr);
}

TEST(ShippedContentTest, EverySuppliersPaperDatabaseServesEveryPaperWithArt)
{
    ProgramFolders folders;
    for (int s = 0; s < g_nPaperSuppliers; ++s) {
        const CString name = GetPaperSupplierFile(s);
        SCOPED_TRACE(LPCSTR(name));
        CDatabaseFileIn file(g_strProgramDir + "\\" + name);
        CDatabaseArchiveIn ar(&file);
        CObArray styles;
        LONG count = 0;
        // The archive is read as version, count, array. Each read starts where the last one ended,
        // so their order can't change.
        ASSERT_EQ(ReadFileVersion(ar, g_dwFileVersion), g_dwFileVersion);
        ar >> count;
        styles.Serialize(ar);
        // The array may hold more objects than the count says; just the first ones, up to the
        // count, are checked as papers.
        ASSERT_GE(styles.GetSize(), int(count));
        std::set<std::pair<int, int>> kinds;
        std::set<std::pair<int, int>> withArt;
        for (int i = 0; i < count; ++i) {
            auto* style = dynamic_cast<CPaperStyle1*>(styles[i]);
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->m_strDatabaseFile, name);
            kinds.insert({style->m_nCategory, style->m_nPageIndex});
            if (style->m_bPrintArt) {
                withArt.insert({style->m_nCategory, style->m_nPageIndex});
                CString picture = style->m_strPicturePath;
                // Art paths are relative. The leading dot gives way to the artwork folder, so
                // .\backgrnd\a.jpg becomes that folder followed by \backgrnd\a.jpg.
                ASSERT_EQ(picture.Left(1), ".");
                EXPECT_FALSE(QImage(AfxWinPathToLinux(g_strArtworkDir + picture.Mid(1))).isNull())
                    << LPCSTR(picture);
            }
        }
        // Goes over the whole array, past the count too, since a CObArray does not delete the
        // objects it points to.
        for (int i = 0; i < styles.GetSize(); ++i)
            delete styles[i];
        // Card panels (category 6, pages 0 to 4), letterheads (0, 1),
        // envelopes (0, 2), business cards (0, 3), certificates (1, 0),
        // banners (2, 0) have art; every type has at least its plain paper.
        for (const std::pair<int, int>& kind : std::set<std::pair<int, int>>{
                 {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}})
            EXPECT_EQ(withArt.count(kind), 1u) << kind.first << "," << kind.second;
        // These kinds may be plain, so they are looked up among all the papers and not among those
        // with art.
        for (const std::pair<int, int>& kind : std::set<std::pair<int, int>>{
                 {0, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 5}, {7, 0}})
            EXPECT_EQ(kinds.count(kind), 1u) << kind.first << "," << kind.second;
    }
}

TEST(ShippedContentTest, TheSymbolIsOneGroupAndEveryHeadlineShapeHasItsPicture)
{
    ProgramFolders folders;
    std::unique_ptr<CGroup> group(ReadSymbolGroup(CFilename(g_strProgramDir + "\\default.sym")));
    ASSERT_NE(group, nullptr);
    EXPECT_GE(group->GetElementCount(), 2);
    for (int i = 0; i < kBuiltInHeadlinePresetCount; ++i) {
        // The numbers start at 0 and have no padding: preset 0 needs Head0.bmp.
        const QImage picture(kProgramDir + QString("/Head%1.bmp").arg(i));
        ASSERT_FALSE(picture.isNull()) << i;
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        // A blank white picture would load without error, so more than 50 other pixels are asked
        // for as well.
        EXPECT_GT(inked, 50) << i;
    }
}

} // namespace
