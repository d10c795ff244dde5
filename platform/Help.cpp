/*
 * Keeps one process-wide help file name and hands it, in its native spelling, to the viewer that a
 * window supplies. HelpFileInit or HelpFileSet has to run first: until a name is set, HelpShow
 * without a file only reports that there is no help, and HelpIndexClear does nothing.
 * HelpDocumentPath expects the native path that HelpShow passes on, while HelpIndexClear works on
 * the stored Windows-style name.
 */
#include "platform/Help.h"

#include <algorithm>
#include <cctype>

#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/MsgBox.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"
#include "platform/ProgramDir.h"

namespace tavlo {

namespace {

std::string& HelpFile() {
    static std::string file;
    return file;
}

bool EndsWithHlp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The parameter is unsigned because tolower is undefined for the negative char values that
    // UTF-8 bytes can give.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return tail == ".hlp";
}

}  // namespace

void HelpFileSet(const std::string& path) {
    HelpFile() = path;
}

const std::string& HelpFileGet() {
    return HelpFile();
}

void HelpFileInit() {
    const std::string beside = BackslashAdd(ProgramDirGet()) + "Tavlo.HLP";
    HelpFileSet(FileExist(beside) ? beside : "Tavlo.HLP");
}

void HelpShow(MsgBoxView& boxes, HelpViewer& viewer, int64_t owner, const std::string& file,
              int32_t context) {
    const std::string help = file.empty() ? HelpFileGet() : file;
    if (help.empty()) {
        boxes.MsgBox("ﾍﾙﾌﾟを表示できません。 このﾌﾟﾛｸﾞﾗﾑに関連付けられたﾍﾙﾌﾟが存在しません。",
                     MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    const std::string error = viewer.HelpOpen(owner, PathShown(help), context);
    if (!error.empty()) boxes.MsgBox(error, MsgButtons::Ok, MsgIcon::None);
}

std::string HelpDocumentPath(const std::string& helpFile) {
    std::string path = helpFile;
    if (path.find('/') == std::string::npos) {
        std::string folder = NativePathGet(ProgramDirGet()).value_or("");
        if (folder.empty() || folder.back() != '/') folder += '/';
        path = folder + path;
    }
    // "/opt/t/Tavlo.HLP" loses its last four characters and becomes "/opt/t/Tavlo.html".
    if (EndsWithHlp(path)) path = path.substr(0, path.size() - 4) + ".html";
    return path;
}

void HelpIndexClear() {
    const std::string& help = HelpFileGet();
    if (help.empty() || !EndsWithHlp(help) || help.find('\\') == std::string::npos) return;
    // Dropping three characters keeps the dot: "C:\T\Tavlo.HLP" gives "C:\T\Tavlo.GID".
    const std::string index = help.substr(0, help.size() - 3) + "GID";
    if (!FileExist(index)) return;
    AttrSet(index, 0);
    FileDelete(index);
}

}  // namespace tavlo
