/*
 * Runs the command-line program as a child process, with its working, settings, temporary and
 * program folders set up under one test folder. Start launches the child and Finish waits for it,
 * collects its output and deletes it; Run and RunInterrupted both go through this pair.
 * FolderFiles reads back what a run left on disk.
 */
#include "tests/cli/CliRunner.h"

#include <signal.h>

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <filesystem>

#include "tests/support/TestEnv.h"

namespace tavlo::test {

namespace fs = std::filesystem;

namespace {

QProcess* Start(const CliRunner& r, const std::vector<std::string>& args) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(r.config));
    env.insert("TMP", QString::fromStdString(r.tmp));
    env.insert("TMPDIR", QString::fromStdString(r.tmp));
    env.insert("TAVLO_PROGRAM_DIR", QString::fromStdString(r.program));
    env.insert("LC_ALL", "C.UTF-8");
    // Inserted last, so a test's own value replaces the inherited one or one set above.
    for (const auto& [key, value] : r.env)
        env.insert(QString::fromStdString(key), QString::fromStdString(value));
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(QString::fromStdString(r.work));
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    p->start(TAVLO_CLI_PATH, list);
    p->waitForStarted();
    return p;
}

CliResult Finish(QProcess* p) {
    p->waitForFinished(120000);
    CliResult r;
    // A crashed child, such as one ended by an unhandled signal, gives -1 instead of an exit code.
    r.status = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    r.out = p->readAllStandardOutput().toStdString();
    r.err = p->readAllStandardError().toStdString();
    delete p;
    return r;
}

}  // namespace

CliRunner::CliRunner(const std::string& name) {
    const std::string home = FreshDir(name);
    work = home + "/work";
    config = home + "/config";
    tmp = home + "/tmp";
    program = home + "/program";
    for (const std::string& d : {work, config, tmp, program}) fs::create_directories(d);
}

CliResult CliRunner::Run(const std::vector<std::string>& args) const {
    return Finish(Start(*this, args));
}

CliResult CliRunner::RunInterrupted(const std::vector<std::string>& args,
                                    bool (*until)(const std::string& work)) const {
    QProcess* p = Start(*this, args);
    // At most 6000 waits of 5 ms, about 30 s plus the time `until` takes; SIGINT is also sent when
    // that limit passes with `until` still false.
    for (int i = 0; i < 6000 && p->state() == QProcess::Running && !until(work); ++i)
        QThread::msleep(5);
    if (p->state() == QProcess::Running) ::kill(static_cast<pid_t>(p->processId()), SIGINT);
    return Finish(p);
}

std::vector<std::pair<std::string, std::string>> FolderFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    if (!fs::exists(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) {
            files.emplace_back(fs::relative(e.path(), folder).string(),
                               ReadFile(e.path().string()));
        }
    }
    // Directory iteration has no fixed order; sorting by relative path, "A.TXT" before "a.txt",
    // lets tests compare against literal lists.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tavlo::test
