// corvex-generate: writes the three data files of a tower design and runs the stage libraries.
#include <exception>
#include <iostream>
#include <new>

#include "CommandLine.h"

int main(int argc, char** argv) {
    // Nothing escapes: a fault the run did not foresee still ends with a reason and a status.
    try {
        return corvex::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                      std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "corvex-generate: 内存不足，运行中止\n";
    } catch (const std::exception& e) {
        std::cerr << "corvex-generate: 意外的故障，运行中止：" << e.what() << "\n";
    } catch (...) {
        std::cerr << "corvex-generate: 意外的故障，运行中止\n";
    }
    return corvex::kExitFault;
}
