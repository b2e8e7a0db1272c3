#include "FuzzRoad.h"

#include "CArchive.h"
#include "CBitmap.h"
#include "CCardRackSheet.h"
#include "CClipart.h"
#include "CDC.h"
#include "CException.h"
#include "CFile.h"
#include "CGroup.h"
#include "CHeadline.h"
#include "CEditTextDlg.h"
#include "CGreetingCardProject.h"
#include "CMainView.h"
#include "CSelectTemplateDlg.h"
#include "CSentimentDlg.h"
#include "CStationeryProject.h"
#include "CTemplateFilter.h"
#include "CUiSeam.h"
#include "DrawUtil.h"
#include "CMetaFile.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "CProject.h"
#include "HeadlinePresets.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "RhymeLookup.h"
#include "SymbolFile.h"
#include "WinFile.h"
#include "WinPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

struct RoadState {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    QWidget* host = nullptr;
    CWnd* parent = nullptr;
    CMainView* view = nullptr;
    // The process-wide folders as they were before the roads set theirs.
    CString programDir;
    CString artworkDir;
};

RoadState& State()
{
    static RoadState state;
    return state;
}

QString LinuxPath(const char* name) { return State().dir->path() + "/" + name; }

CString WinPath(const char* name) { return AfxLinuxPathToWin(LinuxPath(name)); }

void WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
}

long long g_nLargestPicture = 0;

// Paints the whole client area into an image, as a window paint would.
void Paint(CMainView* view)
{
    QImage image(kFuzzViewWidth, kFuzzViewHeight, QImage::Format_RGB32);
    image.fill(Qt::gray);
    CDC dc;
    dc.AttachImage(&image);
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    dc.DeleteDC();
    if (view->m_pPageBitmap != nullptr) {
        const QImage& picture = view->m_pPageBitmap->Image();
        g_nLargestPicture = std::max(g_nLargestPicture, (long long)picture.width() * picture.height());
    }
}

// Fit To, then every page drawn in turn.
int DrawEveryPage(CMainView* view)
{
    view->OnZoomFitTo();
    Paint(view);
    CProject* project = view->GetProject();
    if (project == nullptr)
        return 0;
    const int count = project->GetPageCount();
    for (int i = 0; i < count; ++i) {
        view->SwitchToPage(i, FALSE);
        view->OnZoomFitTo();
        Paint(view);
    }
    return count;
}

size_t SaveToMemory(CMainView* view)
{
    if (view->GetProject() == nullptr)
        return 0;
    CMemFile memory;
    CArchive ar(&memory, CArchive::store, 512);
    try {
        WriteFileVersion(ar, g_dwFileVersion);
        view->Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        ar.Abort();
        return 0;
    }
    return memory.GetData().size();
}

void Close(CMainView* view)
{
    // Nothing the road did is a change a user would be asked to save.
    view->ClearModified();
    view->QuerySaveChanges(TRUE);
}

// A page of plain paper holding one element, shown by the view.
void ShowOnPage(CMainView* view, CPageElement* element, const CPaperStyle1* style = nullptr)
{
    auto* page = new CProject;
    if (style != nullptr)
        page->SetPaperStyle(style);
    if (element != nullptr)
        page->AddElement(element);
    view->ReplaceProject(page);
}

// A picture file drawn as clip-art on a page, turned by an odd angle; answers
// how many pages were drawn.
int DrawTurnedPicture(CMainView* view, const char* name)
{
    auto* picture = new CClipart(WinPath(name));
    picture->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.5));
    picture->SetPosition(CDoublePoint(1.0, 1.0));
    picture->SetAngle(37.5);
    ShowOnPage(view, picture);
    return DrawEveryPage(view);
}

FuzzOutcome RunProject(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    const QString path = LinuxPath("input.crd");
    WriteInput(path, data, size);
    outcome.bRead = view->OpenProjectFile(CFilename(AfxLinuxPathToWin(path)));
    outcome.nPages = DrawEveryPage(view);
    outcome.nSaved = SaveToMemory(view);
    // What File > Print makes of it: a card whole, any other project its
    // page (a page too large to print is refused with its message).
    if (CProject* project = view->GetProject()) {
        CPrintParams params;
        CProject* printed = project->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)) ? project : view->GetCurrentPage();
        delete (printed != nullptr ? printed->CreatePrintProject(&params) : nullptr);
    }
    Close(view);
    return outcome;
}

FuzzOutcome RunSymbol(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    WriteInput(LinuxPath("default.sym"), data, size);
    // Read as the symbol commands read it, then as every new card does.
    std::unique_ptr<CGroup> group(ReadSymbolGroup(CFilename(WinPath("default.sym"))));
    outcome.bRead = group != nullptr;
    group.reset();
    view->NewDefaultCard();
    outcome.nPages = DrawEveryPage(view);
    outcome.nSaved = SaveToMemory(view);
    Close(view);
    // The next new card of another road reads no symbol of this one.
    QFile::remove(LinuxPath("default.sym"));
    return outcome;
}

FuzzOutcome RunMetafile(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    // The warning about a picture that cannot be drawn comes once a run:
    // every input starts as the first.
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    MetaFileError error = MetaFileError::None;
    std::unique_ptr<CMetaFile> meta = CMetaFile::FromPlaceableBytes(bytes, &error);
    outcome.bRead = meta != nullptr;
    if (meta) {
        // Played plainly into a small picture, the box mapped onto it.
        QImage image(128, 128, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        dc.AttachImage(&image);
        const RECT box = meta->GetBoundingBox();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(box.left, box.top);
        dc.SetWindowExt(box.right - box.left, box.bottom - box.top);
        dc.SetViewportExt(128, 128);
        PlayMetaFile(dc.GetSafeHdc(), meta.get());
        dc.DeleteDC();
    }
    // Drawn as a picture on a page, turned by an odd angle.
    WriteInput(LinuxPath("input.wmf"), data, size);
    outcome.nPages = DrawTurnedPicture(view, "input.wmf");
    Close(view);
    return outcome;
}

FuzzOutcome RunPaperLine(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    CPaperStyle1 style;
    style.ParseTextLine(CString(std::string(reinterpret_cast<const char*>(data), size).c_str()));
    outcome.bRead = true;
    // The style's page is the page drawn; the style goes to memory and back.
    ShowOnPage(view, nullptr, &style);
    outcome.nPages = DrawEveryPage(view);
    outcome.nSaved = SaveToMemory(view);
    Close(view);
    return outcome;
}

FuzzOutcome RunHeadlinePreset(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    const CString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const CString before = GetProfileString(kHeadlinePresetSection, "0", "");
    WriteProfileString(kHeadlinePresetSection, "0", text);
    auto* headline = new CHeadline;
    headline->SetFrameRect(CDoubleRect(0.0, 0.0, 3.0, 1.0));
    headline->SetPosition(CDoublePoint(0.5, 0.5));
    headline->SetText("Happy Birthday");
    headline->ApplyPreset(0);
    outcome.bRead = true;
    ShowOnPage(view, headline);
    outcome.nPages = DrawEveryPage(view);
    outcome.nSaved = SaveToMemory(view);
    Close(view);
    WriteProfileString(kHeadlinePresetSection, "0", before);
    return outcome;
}

// Every widget of the window painted, as the screen would show it.
void PaintWindow(CWnd& window)
{
    if (window.m_hWnd != nullptr)
        (void)window.m_hWnd->grab();
}

// File > New > Stationery: the template dialog over the program folder's
// stationery designs (one sound design, written once) and the supplier's
// papers, each paper previewed, OK, and the new project drawn.
void RunNewStationery(CMainView* view)
{
    CString file;
    GetProjectTypeString(RUNTIME_CLASS(CStationeryProject), kProjectTemplateFile, &file);
    const CString designs = g_strProgramDir + "\\" + file;
    if (!FileExists(designs)) {
        view->FreeTemplates();
        view->m_arTemplates.SetAtGrow(view->m_nTemplates++, view->CreateNewProject(RUNTIME_CLASS(CStationeryProject)));
        view->SaveTemplates(designs);
        view->FreeTemplates();
    }
    SetPersonalInfoRunner([](const CString&) { return int(IDCANCEL); });
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            auto* dlg = static_cast<CSelectTemplateDlg*>(r.pDialog);
            dlg->LoadLists();
            const int papers = dlg->m_lstPaper.GetCount();
            for (int i = 0; i < papers && i < 8; ++i) {
                dlg->m_lstPaper.SetCurSel(i);
                dlg->OnPaperSelChange();
                PaintWindow(*dlg);
            }
            PaintWindow(*dlg);
            CUiSeam::Click(dlg, IDOK);
            return int(IDCANCEL);
        },
        SeamKind::Dialog);
    view->SelectTemplateOfType(RUNTIME_CLASS(CStationeryProject));
    SetPersonalInfoRunner(nullptr);
    DrawEveryPage(view);
    view->FreeTemplates();
    view->FreePaperStyles();
    Close(view);
}

// The rack's library: one occasion holding the design database given.
void WriteRackOccasion(const QByteArray& designs)
{
    const QString occasion = State().dir->path() + "/Template/Greets/Fuzz/occasion";
    QDir().mkpath(occasion);
    CString file;
    GetProjectTypeString(RUNTIME_CLASS(CGreetingCardProject), kProjectTemplateFile, &file);
    WriteInput(occasion + "/" + LPCSTR(file), reinterpret_cast<const uint8_t*>(designs.constData()),
               size_t(designs.size()));
    const QByteArray name = "Fuzz\r\n1\r\nAll\r\n";
    WriteInput(State().dir->path() + "/Template/Greets/Fuzz/name.txt", reinterpret_cast<const uint8_t*>(name.constData()),
               size_t(name.size()));
    WriteInput(occasion + "/name.txt", reinterpret_cast<const uint8_t*>(name.constData()), size_t(name.size()));
}

// The card rack of one fold: its places laid out and painted in both
// modes, the first design's preview shown open and closed, then Go Back.
void RunCardRack(CMainView* view, int fold)
{
    WriteProfileString("Debug", "SKU", "Fuzz");
    const int thumb = int(GetProfileInt("Preference", "Thumb", 1));
    CCardRackSheet sheet("Card Rack", nullptr, 0);
    sheet.m_nFold = fold;
    if (sheet.AddOccasionPages() > 0) {
        CUiSeam::QueueAction(
            [](CSeamRequest& r) {
                auto& rack = *static_cast<CCardRackSheet*>(r.pDialog);
                COccastionPage* page = rack.ActiveOccasion();
                if (page == nullptr)
                    return int(IDCANCEL);
                for (int mode : {1, 0}) {
                    WriteProfileInt("Preference", "Thumb", mode);
                    page->UpdateThumbMode();
                    page->LayoutPlaces();
                    PaintWindow(rack);
                }
                page->OnPlaceClicked(1177);
                CUiSeam::QueueAction(
                    [](CSeamRequest& shown) {
                        auto* preview = static_cast<CCardPreviewDlg*>(shown.pDialog);
                        PaintWindow(*preview);
                        preview->OnSwitch();
                        PaintWindow(*preview);
                        return int(IDCANCEL);
                    },
                    SeamKind::Dialog);
                page->OnPlaceDoubleClicked(1177);
                return int(IDCANCEL);
            },
            SeamKind::Dialog);
        sheet.DoModal();
        delete sheet.m_pChosen;
        sheet.m_pChosen = nullptr;
    }
    WriteProfileInt("Preference", "Thumb", thumb);
    view->FreeTemplates();
    CUiSeam::Reset();
}

FuzzOutcome RunSettings(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    AfxCloseProfile();
    WriteInput(AfxGetProfilePath(), data, size);
    // Read as start-up reads it: the view's values, the file version, the
    // headline presets, then a new card drawn with them.
    ReadExpectedFileVersion();
    view->LoadViewSettings();
    const int count = GetHeadlinePresetCount();
    for (int i = 0; i < count && i < 64; ++i)
        (void)ReadHeadlinePreset(i);
    outcome.bRead = true;
    view->NewDefaultCard();
    outcome.nPages = DrawEveryPage(view);
    // A card saved under these settings opens again.
    const CFilename card(WinPath("settings.crd"));
    if (view->GetProject() != nullptr && view->SaveProjectFile(card)) {
        Close(view);
        outcome.bSound = view->OpenProjectFile(card) && view->GetProject() != nullptr;
        DrawEveryPage(view);
    }
    Close(view);
    QFile::remove(LinuxPath("settings.crd"));
    // The next input starts from no settings.
    AfxCloseProfile();
    QFile::remove(AfxGetProfilePath());
    g_dwFileVersion = kDefaultFileVersion;
    view->LoadViewSettings();
    return outcome;
}

FuzzOutcome RunPaperStyles(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    // Each input is told of a missing paper picture as the first would be.
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    WriteInput(LinuxPath("fuzz.sty"), data, size);
    view->LoadPaperStyles("fuzz.sty");
    outcome.bRead = view->m_nPaperStyles > 0;
    // Each style's page drawn, as the paper bar shows it and a drop applies it.
    for (int i = 0; i < view->m_nPaperStyles && i < 8; ++i) {
        auto* style = dynamic_cast<CPaperStyle1*>(view->m_arPaperStyles[i]);
        if (style == nullptr)
            continue;
        ShowOnPage(view, nullptr, style);
        outcome.nPages += DrawEveryPage(view);
    }
    outcome.nSaved = SaveToMemory(view);
    view->FreePaperStyles();
    Close(view);
    QFile::remove(LinuxPath("fuzz.sty"));
    // The same database as the supplier's that File > New > Stationery
    // lists: every paper previewed, the last one taken.
    const QString supplier = LinuxPath(LPCSTR(GetPaperSupplierFile(1)));
    WriteInput(supplier, data, size);
    RunNewStationery(view);
    QFile::remove(supplier);
    return outcome;
}

FuzzOutcome RunTemplates(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    const QString path = LinuxPath("Greets.tpl");
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    WriteInput(path, data, size);
    view->FreeTemplates();
    view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", -1), AfxLinuxPathToWin(path));
    const int count = view->GetTemplateCount();
    outcome.bRead = count > 0;
    // Each design opened as the rack's Select opens it: a copy, drawn.
    for (int i = 0; i < count && i < 8; ++i) {
        CProject* design = view->GetTemplate(i);
        auto* copy = design ? dynamic_cast<CProject*>(design->Clone()) : nullptr;
        if (copy == nullptr)
            continue;
        view->ReplaceProject(copy);
        outcome.nPages += DrawEveryPage(view);
        outcome.nSaved += SaveToMemory(view);
        Close(view);
    }
    // The rack over the same database, for each fold its first designs have.
    std::set<int> folds;
    for (int i = 0; i < count && i < 8; ++i) {
        auto* card = dynamic_cast<CGreetingCardProject*>(view->GetTemplate(i));
        if (card != nullptr && card->GetFold() >= kFoldQuarterPortrait && card->GetFold() <= kFoldBlankStock)
            folds.insert(card->GetFold());
    }
    view->FreeTemplates();
    QFile::remove(path);
    WriteRackOccasion(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (int fold : folds)
        RunCardRack(view, fold);
    return outcome;
}

// A library of one occasion in the program folder, its files given.
void WriteOccasion(const QByteArray& name, const QByteArray& phrase)
{
    const QString occasion = State().dir->path() + "/Template/Greets/Fuzz/occasion";
    QDir().mkpath(occasion);
    auto put = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    };
    put(State().dir->path() + "/Template/Greets/Fuzz/name.txt", name);
    put(occasion + "/name.txt", name);
    put(occasion + "/phrase.txt", phrase);
}

// The sentiment dialog over the library: it lists the occasions, counts and
// shows the verses and steps through them.
FuzzOutcome RunSentimentDialog(CMainView* view)
{
    FuzzOutcome outcome;
    view->NewDefaultCard();
    CProject* front = view->GetProject() ? view->GetProject()->GetPage(0) : nullptr;
    std::unique_ptr<CPageElement> preview(front ? front->Clone() : nullptr);
    {
        CSentimentDlg dlg(dynamic_cast<CProject*>(preview.get()));
        if (dlg.Create(CSentimentDlg::IDD)) {
            outcome.bRead = dlg.m_occasions.GetCount() > 0;
            for (UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK, SB_TOP})
                dlg.OnHScroll(code, 3, &dlg.m_scroll);
            outcome.nPages = dlg.m_nVerses;
            dlg.DestroyWindow();
        }
    }
    Close(view);
    return outcome;
}

FuzzOutcome RunNameText(const uint8_t* data, size_t size)
{
    WriteOccasion(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                  "Happy Birthday\r\nMany happy returns\r\n");
    return RunSentimentDialog(State().view);
}

FuzzOutcome RunPhraseText(const uint8_t* data, size_t size)
{
    WriteOccasion("Birthday\r\n2\r\nFunny\r\nSweet\r\n",
                  QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return RunSentimentDialog(State().view);
}

FuzzOutcome RunRhymeReply(const uint8_t* data, size_t size)
{
    FuzzOutcome outcome;
    // The reply comes in a buffer of 12000 bytes, zero-terminated.
    std::string reply(reinterpret_cast<const char*>(data), std::min<size_t>(size, CEditTextDlg::kRhymeReply - 1));
    reply = reply.c_str();
    CEditTextDlg dlg;
    if (dlg.Create(CEditTextDlg::IDD)) {
        dlg.FillRhymeList(reply.c_str());
        outcome.bRead = true;
        outcome.nPages = dlg.m_list.GetCount();
        dlg.DestroyWindow();
    }
    return outcome;
}

FuzzOutcome RunPicture(const uint8_t* data, size_t size)
{
    CMainView* view = State().view;
    FuzzOutcome outcome;
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    WriteInput(LinuxPath("input.jpg"), data, size);
    // As clip-art on a page, turned by an odd angle...
    outcome.nPages = DrawTurnedPicture(view, "input.jpg");
    Close(view);
    // ... and as the art of a paper.
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    CPaperStyle1 style;
    style.m_strName = "Picture";
    style.m_strPicturePath = WinPath("input.jpg");
    ShowOnPage(view, nullptr, &style);
    outcome.nPages += DrawEveryPage(view);
    // A picture that cannot be drawn is said to be missing, once each time.
    outcome.bRead = AfxGetMessageBoxLog().empty();
    Close(view);
    QFile::remove(LinuxPath("input.jpg"));
    return outcome;
}

FuzzOutcome RunRhymeDictionary(const uint8_t* data, size_t size)
{
    FuzzOutcome outcome;
    // Edit Text looks the dictionary up in the program folder, the current
    // directory; it is read again for each input.
    WriteInput(LinuxPath("rhyme.dic"), data, size);
    AfxResetRhymeDictionary();
    char old[1024] = {};
    GetCurrentDirectory(sizeof(old), old);
    SetCurrentDirectory(g_strProgramDir);
    CEditTextDlg dlg;
    if (dlg.Create(CEditTextDlg::IDD)) {
        // The editor's own boxes (a dictionary it cannot read) are answered.
        for (int i = 0; i < 4; ++i)
            CUiSeam::QueueAnswer(IDOK, SeamKind::MessageBox);
        for (const char* word : {"cat", "Moon"}) {
            dlg.m_edit.SetWindowText(word);
            dlg.m_edit.SetSel(0, -1);
            dlg.m_list.ResetContent();
            dlg.OnRhymes();
            outcome.nPages += dlg.m_list.GetCount();
        }
        outcome.bRead = outcome.nPages > 0;
        dlg.DestroyWindow();
    }
    SetCurrentDirectory(old);
    AfxResetRhymeDictionary();
    QFile::remove(LinuxPath("rhyme.dic"));
    return outcome;
}

} // namespace

namespace {

// The bytes of a file the view wrote, the file removed.
std::string TakeFile(const QString& path)
{
    QFile file(path);
    std::string bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll().toStdString();
    file.remove();
    return bytes;
}

} // namespace

std::string FuzzWritePaperStyles(const std::vector<CPaperStyle1*>& styles)
{
    FuzzRoadInit();
    CMainView* view = State().view;
    view->FreePaperStyles();
    view->m_arPaperStyles.SetSize(int(std::max<size_t>(styles.size(), 4)));
    for (CPaperStyle1* style : styles)
        view->m_arPaperStyles[view->m_nPaperStyles++] = style;
    const QString path = LinuxPath("seed.sty");
    view->SavePaperStyles(AfxLinuxPathToWin(path));
    view->FreePaperStyles();
    return TakeFile(path);
}

std::string FuzzWriteTemplates(const std::vector<CProject*>& designs)
{
    FuzzRoadInit();
    CMainView* view = State().view;
    view->FreeTemplates();
    for (CProject* design : designs)
        view->m_arTemplates.SetAtGrow(view->m_nTemplates++, design);
    const QString path = LinuxPath("seed.tpl");
    view->SaveTemplates(AfxLinuxPathToWin(path));
    view->FreeTemplates();
    return TakeFile(path);
}

const char* FuzzReaderName(FuzzReader reader)
{
    switch (reader) {
    case FuzzReader::Project: return "project";
    case FuzzReader::Symbol: return "symbol";
    case FuzzReader::Metafile: return "metafile";
    case FuzzReader::PaperLine: return "paperline";
    case FuzzReader::HeadlinePreset: return "headline";
    case FuzzReader::Settings: return "settings";
    case FuzzReader::PaperStyles: return "paperstyles";
    case FuzzReader::Templates: return "templates";
    case FuzzReader::NameText: return "nametext";
    case FuzzReader::PhraseText: return "phrasetext";
    case FuzzReader::RhymeReply: return "rhymereply";
    case FuzzReader::Picture: return "picture";
    case FuzzReader::RhymeDictionary: return "rhymedic";
    }
    return "";
}

void FuzzRoadInit()
{
    RoadState& s = State();
    if (s.view != nullptr)
        return;
    if (QCoreApplication::instance() == nullptr) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "vellumore-fuzz";
        static char* argv[] = {name, nullptr};
        s.app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_ALL, "C");
    }
    s.dir = std::make_unique<QTemporaryDir>();
    // A settings folder of this process alone, unless the caller chose one.
    if (!std::getenv("VELLUMORE_CONFIG_DIR")) {
        QDir().mkpath(s.dir->path() + "/config");
        setenv("VELLUMORE_CONFIG_DIR", (s.dir->path() + "/config").toUtf8().constData(), 1);
        AfxCloseProfile();
    }
    s.programDir = g_strProgramDir;
    s.artworkDir = g_strArtworkDir;
    SetProgramDir(AfxLinuxPathToWin(s.dir->path()));
    SetArtworkDir(AfxLinuxPathToWin(s.dir->path()));
    AfxSetMessageBoxHandler(nullptr);
    s.host = new QWidget;
    s.host->resize(kFuzzViewWidth + 100, kFuzzViewHeight + 100);
    s.parent = new CWnd;
    s.parent->Attach(s.host);
    s.view = new CMainView;
    s.view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kFuzzViewWidth, kFuzzViewHeight), s.parent, 1);
    s.view->OnInitialUpdate();
    s.view->LoadViewSettings();
    // The view's first paint opens the start-up card (without one it would
    // run the new-card wizard, which waits for a user): it is made here,
    // once, with a card of the roads' own.
    s.view->NewDefaultCard();
    const CFilename start(WinPath("start.crd"));
    s.view->SaveProjectFile(start);
    Close(s.view);
    WriteProfileString("Settings", "CurrentFile", start.GetPath());
    Paint(s.view);
    Close(s.view);
    AfxResetMessageBoxLog();
}

FuzzOutcome FuzzRoadRun(FuzzReader reader, const uint8_t* data, size_t size)
{
    FuzzRoadInit();
    AfxResetMessageBoxLog();
    CUiSeam::Reset();
    g_nLargestPicture = 0;
    FuzzOutcome outcome;
    switch (reader) {
    case FuzzReader::Project: outcome = RunProject(data, size); break;
    case FuzzReader::Symbol: outcome = RunSymbol(data, size); break;
    case FuzzReader::Metafile: outcome = RunMetafile(data, size); break;
    case FuzzReader::PaperLine: outcome = RunPaperLine(data, size); break;
    case FuzzReader::HeadlinePreset: outcome = RunHeadlinePreset(data, size); break;
    case FuzzReader::Settings: outcome = RunSettings(data, size); break;
    case FuzzReader::PaperStyles: outcome = RunPaperStyles(data, size); break;
    case FuzzReader::Templates: outcome = RunTemplates(data, size); break;
    case FuzzReader::NameText: outcome = RunNameText(data, size); break;
    case FuzzReader::PhraseText: outcome = RunPhraseText(data, size); break;
    case FuzzReader::RhymeReply: outcome = RunRhymeReply(data, size); break;
    case FuzzReader::Picture: outcome = RunPicture(data, size); break;
    case FuzzReader::RhymeDictionary: outcome = RunRhymeDictionary(data, size); break;
    }
    outcome.nMessages = int(AfxGetMessageBoxLog().size());
    outcome.nLargestPicture = g_nLargestPicture;
    AfxResetMessageBoxLog();
    return outcome;
}

void FuzzRoadDone()
{
    RoadState& s = State();
    if (s.view != nullptr)
        s.view->DestroyWindow();
    s.view = nullptr;
    if (s.parent != nullptr) {
        s.parent->Detach();
        delete s.parent;
    }
    s.parent = nullptr;
    delete s.host;
    s.host = nullptr;
    if (s.dir) {
        g_strProgramDir = s.programDir;
        g_strArtworkDir = s.artworkDir;
    }
    s.dir.reset();
    // An application object made here goes before the program's statics.
    s.app.reset();
}
