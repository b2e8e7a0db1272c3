// libFuzzer target: the editing view's paper-style database reader. Each
// input is written as a supplier database in a scratch program folder and
// loaded the way the paper bar loads it; whatever it holds, the load must
// end with a sound database (every style in use listed, nothing else) or
// with its message and nothing loaded. The seeds are the view's own writes:
// the sixteen defaults and a small database of two styles.

#include "CMainView.h"
#include "CPaperStyle1.h"
#include "CUiSeam.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "WinPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct PaperFuzzWorld {
    PaperFuzzWorld()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "paper_styles_fuzz";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        AfxSetMessageBoxHandler(nullptr);
        g_strProgramDir = AfxLinuxPathToWin(folder.path());
        host.resize(700, 600);
        parent.Attach(&host);
        view = new CMainView;
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 560), &parent, 1);
        view->OnInitialUpdate();
    }

    std::unique_ptr<QApplication> app;
    QTemporaryDir folder;
    QWidget host;
    CWnd parent;
    CMainView* view = nullptr;
};

PaperFuzzWorld& World()
{
    static PaperFuzzWorld world;
    return world;
}

} // namespace

// Writes the seed databases into the folder (Linux path): the defaults and
// two styles, both through the view's own writer.
void WritePaperStyleSeeds(const char* folder)
{
    PaperFuzzWorld& w = World();
    const CString program = g_strProgramDir;
    g_strProgramDir = AfxLinuxPathToWin(QString::fromLocal8Bit(folder));
    w.view->LoadPaperStyles("defaults.sty");
    w.view->FreePaperStyles();
    for (const char* name : {"Rose", "Lily"}) {
        auto* style = new CPaperStyle1;
        style->m_strName = name;
        style->m_strPartNumber = CString("K-") + name;
        style->m_strPicturePath = CString(".\\cards\\") + name + ".bmp";
        style->m_nCategory = 6;
        w.view->m_arPaperStyles[w.view->m_nPaperStyles++] = style;
    }
    w.view->SavePaperStyles(g_strProgramDir + "\\two.sty");
    w.view->FreePaperStyles();
    g_strProgramDir = program;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PaperFuzzWorld& w = World();
    QFile file(w.folder.filePath("input.sty"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    AfxResetMessageBoxLog();
    w.view->LoadPaperStyles("input.sty");
    // A load keeps exactly the styles in use, each a paper style.
    const int count = w.view->m_nPaperStyles;
    if (count < 0 || count > w.view->m_arPaperStyles.GetSize())
        std::abort();
    for (int i = 0; i < w.view->m_arPaperStyles.GetSize(); ++i) {
        CObject* slot = w.view->m_arPaperStyles[i];
        if ((slot != nullptr) != (i < count))
            std::abort();
        if (slot != nullptr && !slot->IsKindOf(RUNTIME_CLASS(CPaperStyle1)))
            std::abort();
    }
    w.view->FreePaperStyles();
    return 0;
}
