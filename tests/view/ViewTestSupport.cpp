#include "ViewTestSupport.h"

#include "CDC.h"
#include "Profile.h"
#include "WinPath.h"
#include "WizardAnswers.h"

#include <QApplication>

void ViewFixture::MakeView(int width, int height, bool bResetSettings, const std::function<void()>& beforeFirstPaint)
{
    if (m_dir.empty())
        m_dir = MakeTempDir();
    CMainView::ResetFirstPaint();
    // Message boxes answer with their default button instead of waiting
    // for a user; tests queue the answers they need.
    AfxSetMessageBoxHandler(nullptr);
    AfxResetMessageBoxLog();
    // Views of earlier tests wrote their settings when they closed.
    if (bResetSettings) {
        WriteProfileInt("Settings", "FitToPage", 0);
        WriteProfileInt("Settings", "Reduction", 100000);
        WriteProfileString("Settings", "CurrentFile", "");
        WriteProfileInt("Preference", "SnapTo", 0);
    }
    m_host = new QWidget;
    m_host->resize(width + 100, height + 100);
    m_parent = new CWnd;
    ASSERT_TRUE(m_parent->Attach(m_host));
    m_view = new CMainView;
    ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), m_parent, 1));
    // Without a start-up file the first paint runs the new-card wizard: it
    // is answered with a quarter-fold card built from scratch.
    if (m_bAnswerWizard && GetProfileString("Settings", "CurrentFile", "").IsEmpty())
        QueueConstructedCard();
    m_view->OnInitialUpdate();
    if (beforeFirstPaint)
        beforeFirstPaint();
    (void)PaintClient(); // the first paint, unless it has happened already
    PumpPosted();
}

void ViewFixture::DestroyView()
{
    if (m_view != nullptr)
        m_view->DestroyWindow(); // deletes the view
    m_view = nullptr;
    if (m_parent != nullptr) {
        m_parent->Detach();
        delete m_parent;
    }
    m_parent = nullptr;
    delete m_host;
    m_host = nullptr;
}

CString ViewFixture::ScratchPath(const std::string& name)
{
    return AfxLinuxPathToWin(QString::fromStdString(m_dir + "/" + name));
}

std::string ViewFixture::LinuxPath(const CString& path)
{
    return AfxWinPathToLinux(path).toStdString();
}

QImage ViewFixture::PaintClient()
{
    CRect client;
    m_view->GetClientRect(&client);
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    CDC dc;
    dc.AttachImage(&image);
    m_view->OnPrepareDC(&dc);
    m_view->OnDraw(&dc);
    dc.DeleteDC();
    return image;
}

CPoint ViewFixture::OriginInClient()
{
    const CPoint origin = m_view->GetPageOriginPixels();
    const CPoint scroll = m_view->GetScrollPosition();
    return CPoint(origin.x - scroll.x, origin.y - scroll.y);
}

void PumpEvents()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}
