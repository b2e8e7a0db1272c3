/*
 * Prepare builds a folder tree, writes both configuration files and redirects the CUPS client
 * settings; Start then forks the scheduler over those files and polls until it answers. AddQueue,
 * Run and Jobs reach it through the socket path kept in m_socket, and Stop, which the destructor
 * also runs, undoes both stages. Prepare has to come before Start, because the child's paths are
 * built from m_root. A filled m_root marks a prepared folder and a positive m_pid a running child,
 * so Stop can clean up after either stage alone or be called twice.
 */
#pragma once
// A print system of the test's own: cupsd in the foreground with its own
// configuration, spool, socket, log and output folders under a temporary
// folder (never the machine's service), and PDF queues whose sheets land as
// files there. The program is pointed at its socket for the test's length.

#include <cups/cups.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "PrintSystem.h"

class PrivatePrintSystem {
public:
    PrivatePrintSystem() = default;
    ~PrivatePrintSystem() { Stop(); }
    // A copy would hold the same child and folder, and its destructor would end the one and delete
    // the other while the first object still used them.
    PrivatePrintSystem(const PrivatePrintSystem&) = delete;
    PrivatePrintSystem& operator=(const PrivatePrintSystem&) = delete;

    // Writes the configuration and points the program at the socket; the
    // scheduler itself starts with Start (a test may print before it runs).
    bool Prepare(std::string* why)
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vm-cups-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) {
            *why = "no temporary folder";
            return false;
        }
        m_root = tmpl;
        // The filters run as the print system's own user: they must reach
        // the folders.
        chmod(m_root.c_str(), 0755);
        for (const char* d : {"spool", "cache", "state", "log", "out", "ppd"})
            mkdir((m_root + "/" + d).c_str(), 0755);
        mkdir((m_root + "/tmp").c_str(), 01777);
        // mkdir's mode is cut by the process umask (01777 under 022 becomes 01755); chmod is not,
        // so this call gives the filters' user write access.
        chmod((m_root + "/tmp").c_str(), 01777);
        m_socket = m_root + "/cups.sock";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Start can read it. PreserveJobHistory keeps finished jobs for Jobs to
        // list, and the JobPrivate lines leave their names readable.
        std::ofstream(m_root + "/cupsd.conf") << "Listen " << m_socket << "\n"
                                              << "LogLevel info\nBrowsing No\nWebInterface No\n"
                                                 "DefaultAuthType None\nPreserveJobHistory Yes\n"
                                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                 "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                                 "  <Limit All>\n    Order deny,allow\n"
                                                 "  </Limit>\n</Policy>\n";
        std::ofstream(m_root + "/cups-files.conf")
            << "ServerRoot " << m_root << "\nRequestRoot " << m_root << "/spool\nTempDir " << m_root
            << "/tmp\nCacheDir " << m_root << "/cache\nStateDir " << m_root << "/state\nErrorLog " << m_root
            << "/log/error_log\nAccessLog " << m_root << "/log/access_log\nPageLog " << m_root
            << "/log/page_log\nFileDevice Yes\nUser lp\nGroup lp\n";
        const char* old = std::getenv("CUPS_SERVER");
        // An unset variable and an empty one are both kept as "", and Stop unsets the variable for
        // either.
        m_oldServer = old ? old : "";
        setenv("CUPS_SERVER", m_socket.c_str(), 1);
        // The variable covers child processes and later lookups; this call also changes the server
        // libcups holds for the calling thread, which may have been read already.
        cupsSetServer(m_socket.c_str());
        return true;
    }

    // Starts the scheduler and waits until it answers.
    bool Start(std::string* why)
    {
        if (access("/usr/sbin/cupsd", X_OK) != 0) {
            *why = "cupsd is not installed (cups from apt)";
            return false;
        }
        if (getuid() != 0) {
            *why = "the private cupsd needs root";
            return false;
        }
        m_pid = fork();
        if (m_pid == 0) {
            const std::string conf = m_root + "/cupsd.conf";
            const std::string files = m_root + "/cups-files.conf";
            const int null = ::open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            // With -f the scheduler stays in the process that was forked, so m_pid is the
            // scheduler itself and the signals sent later reach it.
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
            // Reached only if execl fails. _exit skips the exit handlers and buffered output the
            // child inherited from the test process.
            _exit(127);
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            if (gdi::AskPrintSystem().state == gdi::PrintSystemState::Answers)
                return true;
            int status = 0;
            // With WNOHANG the pid comes back only once the child has ended, so a bad
            // configuration fails at once instead of after 15 seconds. The child is then reaped,
            // and m_pid is reset so that Stop does not signal a number the system may reuse.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            QThread::msleep(50);
        }
        *why = "cupsd did not start: " + Log();
        return false;
    }

    // A PDF queue (cups-pdf's driver) whose sheets go to out/<name>.pdf.
    bool AddQueue(const std::string& name, const std::string& paper = "Letter")
    {
        // -E after -p enables the queue and lets it accept jobs. Both arguments go into a shell
        // command unquoted, so they must be plain words.
        return Run("lpadmin -p " + name + " -E -v file://" + m_root + "/out/" + name +
                   ".pdf -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=" + paper) == 0;
    }
    int Run(const std::string& command) const
    {
        // The result is the raw wait status, not the exit code (an exit code of 1 arrives as 256),
        // so compare it with 0 only.
        return std::system(("CUPS_SERVER='" + m_socket + "' " + command + " >/dev/null 2>&1").c_str());
    }

    // The stopped scheduler keeps its socket but answers nothing until Resume. Both calls signal
    // m_pid as it stands, so they belong between a successful Start and Stop.
    void Pause() const { kill(m_pid, SIGSTOP); }
    void Resume() const { kill(m_pid, SIGCONT); }

    void Stop()
    {
        if (m_pid > 0) {
            // A paused process acts on SIGTERM only after it is continued; without this the
            // waitpid below would block.
            kill(m_pid, SIGCONT);
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (!m_root.empty()) {
            if (m_oldServer.empty())
                unsetenv("CUPS_SERVER");
            else
                setenv("CUPS_SERVER", m_oldServer.c_str(), 1);
            cupsSetServer(nullptr);
            QDir(QString::fromStdString(m_root)).removeRecursively();
            m_root.clear();
        }
    }

    struct Job {
        // 0 means that no job has been read yet; Jobs relies on it to drop blank records.
        int id = 0;
        std::string name, printer, media;
        int copies = 0;
        int state = 0;
    };
    // Every job the print system knows, finished or not, in order.
    std::vector<Job> Jobs() const
    {
        std::vector<Job> jobs;
        http_t* http = httpConnect2(m_socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        // No connection gives an empty list, which looks the same to the caller as a scheduler
        // without jobs.
        if (http == nullptr)
            return jobs;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        static const char* const wanted[] = {"job-id", "job-name", "job-printer-uri", "copies", "media", "job-state"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 6, nullptr, wanted);
        // cupsDoRequest frees the request; the response is the caller's to delete.
        if (ipp_t* response = cupsDoRequest(http, request, "/")) {
            Job job;
            for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr; a = ippNextAttribute(response)) {
                const char* n = ippGetName(a);
                // The response is one flat list in which a nameless attribute separates the
                // groups. For jobs 7 and 8 the first separator finds id 0 and stores nothing, and
                // the next one stores 7.
                if (n == nullptr) {
                    if (job.id != 0)
                        jobs.push_back(job);
                    job = Job();
                    continue;
                }
                const std::string name = n;
                if (name == "job-id")
                    job.id = ippGetInteger(a, 0);
                else if (name == "job-name")
                    job.name = ippGetString(a, 0, nullptr);
                else if (name == "job-printer-uri") {
                    job.printer = ippGetString(a, 0, nullptr);
                    job.printer = job.printer.substr(job.printer.rfind('/') + 1);
                } else if (name == "copies")
                    job.copies = ippGetInteger(a, 0);
                else if (name == "media")
                    job.media = ippGetString(a, 0, nullptr);
                else if (name == "job-state")
                    job.state = ippGetInteger(a, 0);
            }
            // No separator needs to follow the last job, so it is stored here.
            if (job.id != 0)
                jobs.push_back(job);
            ippDelete(response);
        }
        httpClose(http);
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
        return jobs;
    }

    [[nodiscard]] std::string Log() const
    {
        QFile f(QString::fromStdString(m_root + "/log/error_log"));
        if (!f.open(QIODevice::ReadOnly))
            return "(no log)";
        return f.readAll().right(2000).toStdString();
    }
    [[nodiscard]] const std::string& Root() const { return m_root; }

private:
    std::string m_root;
    std::string m_socket;
    std::string m_oldServer;
    pid_t m_pid = -1;
};
