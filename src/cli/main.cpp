// corvex-generate: writes the three data files of a tower design and runs the stage libraries.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The report of a solved run is drawn with Qt (its plots are Qt Charts): for a solve, the tool
    // owns its application object for the whole run, on the offscreen platform unless
    // QT_QPA_PLATFORM says otherwise, so no display is needed. It is given only the program's
    // name: every argument is the tool's own. A run without the solve never starts Qt.
    int qtArgc = 1;
    char qtName[] = "corvex-generate";
    char* qtArgv[] = {qtName, nullptr};
    std::unique_ptr<QApplication> application;
    // Nothing escapes: a fault the run did not foresee still ends with a reason and a status.
    try {
        if (std::find(arguments.begin(), arguments.end(), "--solve") != arguments.end()) {
            if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
            application = std::make_unique<QApplication>(qtArgc, qtArgv);
        }
        return corvex::RunCommandLine(arguments, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "corvex-generate: 内存不足，运行中止\n";
    } catch (const std::exception& e) {
        std::cerr << "corvex-generate: 意外的故障，运行中止：" << e.what() << "\n";
    } catch (...) {
        std::cerr << "corvex-generate: 意外的故障，运行中止\n";
    }
    return corvex::kExitFault;
}
