/*
 * Asks CUPS for its queues and default printer and hands it finished files, with a bound on each
 * network wait. Every question opens its own Connection, which closes itself on return and tells a
 * print system that is absent from one that hangs. Requests go through Ask, and an empty answer is
 * then judged by cupsLastError, which must be read before another CUPS call replaces it. The
 * timeout is shared by all of them and read when a Connection is made.
 */
#include "PrintSystem.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace gdi {

namespace {

int g_nTimeoutMs = 1000;

// Called when an answer takes longer than the timeout: stop waiting.
int GiveUp(http_t*, void*) { return 0; }

// A connection to the print system with the short timeout on every wait.
class Connection {
public:
    // With a timeout of 1000 ms, a failed connection counts as silent from 900 ms on, and each
    // later wait gets 0.5 s. The wait does not go below 0.05 s, however short the timeout.
    Connection()
    {
        QElapsedTimer clock;
        clock.start();
        // Cleared so that an ETIMEDOUT left by an earlier call is not taken for this one's.
        errno = 0;
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, g_nTimeoutMs,
                              nullptr);
        if (m_http == nullptr) {
            // Nothing listening is answered at once; a connection that
            // hangs is a print system that does not answer.
            m_silent = errno == ETIMEDOUT || clock.elapsed() >= g_nTimeoutMs * 9 / 10;
            return;
        }
        // A request waits at most twice (for the print system to take it,
        // then for its answer): each wait has half the time.
        httpSetTimeout(m_http, std::max(0.05, g_nTimeoutMs / 2000.0), GiveUp, nullptr);
    }
    ~Connection()
    {
        if (m_http != nullptr)
            httpClose(m_http);
    }
    // The destructor closes the connection, so a copy would close it twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[nodiscard]] http_t* Http() const { return m_http; }
    // Has meaning only when Http() is null; it stays false on a connection that was made.
    [[nodiscard]] bool Silent() const { return m_silent; }

private:
    http_t* m_http = nullptr;
    bool m_silent = false;
};

// A request's answer, NULL when the print system did not answer at all.
ipp_t* Ask(http_t* http, ipp_t* request, const char* resource)
{
    // cupsDoRequest frees the request, so callers delete only the response.
    return cupsDoRequest(http, request, resource);
}

bool Refused(ipp_t* response)
{
    // "Not found" is a real answer, the one CUPS gives when there are no queues, so it does not
    // count as a refusal.
    return response == nullptr && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND;
}

// The queue name is percent-encoded: "My Printer" ends the address as /printers/My%20Printer.
QString PrinterUri(const QString& printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.toUtf8().constData());
    return QString::fromUtf8(uri);
}

// Gives false also when no answer comes or the state is not in it, so true means the printer said
// it is stopped.
bool PrinterPaused(http_t* http, const QString& printer)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(printer).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t* response = Ask(http, request, "/");
    bool paused = false;
    if (response != nullptr) {
        if (ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            paused = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
        ippDelete(response);
    }
    return paused;
}

} // namespace

// Zero, negative and very small values become 50 ms.
void SetPrintSystemTimeout(int ms) { g_nTimeoutMs = std::max(50, ms); }
int PrintSystemTimeout() { return g_nTimeoutMs; }

PrintSystemView AskPrintSystem()
{
    PrintSystemView view;
    Connection connection;
    if (connection.Http() == nullptr) {
        view.state = connection.Silent() ? PrintSystemState::Silent : PrintSystemState::Absent;
        return view;
    }
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* response = Ask(connection.Http(), request, "/");
    if (Refused(response)) {
        view.state = PrintSystemState::Silent;
        return view;
    }
    view.state = PrintSystemState::Answers;
    if (response != nullptr) {
        for (ipp_attribute_t* a = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); a != nullptr;
             a = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
            view.printers << QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(response);
    }
    // Without queues there is no default to look for, which saves a second question.
    if (view.printers.isEmpty())
        return view;
    // The user's own default (lpoptions, LPDEST, PRINTER) before the
    // system's, as every program of the desktop takes it.
    if (cups_dest_t* dest = cupsGetNamedDest(connection.Http(), nullptr, nullptr)) {
        // The name is copied before cupsFreeDests releases it. A default that is not among the
        // queues listed above is dropped.
        const QString name = QString::fromUtf8(dest->name);
        cupsFreeDests(1, dest);
        if (view.printers.contains(name))
            view.defaultPrinter = name;
    } else if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // Having no default is ordinary; another error here marks the system silent, though the
        // queues already read stay in the view.
        view.state = PrintSystemState::Silent;
    }
    return view;
}

QString MediaNameForSize(QSizeF paperInches)
{
    // PWG sizes are in hundredths of a millimetre: 8.5 x 11 inches becomes 21590 x 27940.
    const int w = int(std::lround(paperInches.width() * 2540.0));
    const int h = int(std::lround(paperInches.height() * 2540.0));
    if (pwg_media_t* media = pwgMediaForSize(w, h))
        return QString::fromUtf8(media->pwg);
    // A size with no standard name gets a "custom" one made from its measures; if that fails too,
    // the result is empty.
    char name[128];
    if (pwgFormatSizeName(name, sizeof name, "custom", nullptr, w, h, nullptr))
        return QString::fromUtf8(name);
    return {};
}

// Waits for CUPS to take the whole file, so the caller may delete it afterwards. On failure jobId
// is 0 and error holds the reason.
JobAnswer SubmitPrintFile(const QString& printer, const QString& file, const QString& jobName, int copies,
                          QSizeF paperInches)
{
    JobAnswer answer;
    Connection connection;
    if (connection.Http() == nullptr) {
        answer.silent = connection.Silent();
        answer.error = answer.silent ? QStringLiteral("The print system does not answer.")
                                     : QStringLiteral("The print system is not running.");
        return answer;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", QByteArray::number(std::max(1, copies)).constData(), count, &options);
    const QByteArray media = MediaNameForSize(paperInches).toUtf8();
    // With no name for the paper the option is left out, and the choice falls to the print system.
    if (!media.isEmpty())
        count = cupsAddOption("media", media.constData(), count, &options);
    const QByteArray name = printer.toUtf8();
    answer.jobId = cupsPrintFile2(connection.Http(), name.constData(), file.toLocal8Bit().constData(),
                                  jobName.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (answer.jobId <= 0) {
        answer.jobId = 0;
        answer.error = QString::fromUtf8(cupsLastErrorString());
        // These two statuses are treated as no answer; any other failure is reported as a refusal
        // with CUPS's own text.
        answer.silent = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                        cupsLastError() == IPP_STATUS_ERROR_INTERNAL;
        return answer;
    }
    // Asked only once the job is taken; if this question fails, the job still counts as submitted.
    answer.printerPaused = PrinterPaused(connection.Http(), printer);
    return answer;
}

} // namespace gdi
