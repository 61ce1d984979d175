#!/usr/bin/env python3
"""scripts/check-includes on a copy of the tree: quiet on the tree as it is, and on each planted
include against the flow a failure that names the file and the line."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

script, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

# (what, file, text added at its end, what the report must say besides file:line)
CASES = [
    ("a contract header reaching into the run", "src/formats/Planted.h",
     '#pragma once\n#include "run/Run.h"\n', 'formats/ includes "run/Run.h"'),
    ("a stage reaching into the generation", "stages/common/TowerMesh.h",
     '#include "generate/Meridian.h"\n', 'a stage includes "generate/Meridian.h"'),
    ("the design reaching into the report", "src/design/ShellDesign.cpp",
     '#include "report/ReportData.h"\n', "report/ comes after design/"),
    ("the batch tool reaching into the form", "src/cli/CommandLine.cpp",
     '#include "form/CorvexDlg.h"\n', "form/ comes beside cli/"),
    ("Qt in the core", "src/analysis/Solver.cpp", "#include <QString>\n", "the Qt header <QString>"),
    ("a system call outside the platform", "src/form/DesignRun.cpp", "#include <unistd.h>\n",
     "the system header <unistd.h> outside platform/"),
]


def run(tree):
    return subprocess.run([sys.executable, str(script), str(tree)], capture_output=True, text=True)


failures = []
with tempfile.TemporaryDirectory() as scratch:
    clean = pathlib.Path(scratch) / "clean"
    for part in ("src", "stages"):
        shutil.copytree(root / part, clean / part)
    result = run(clean)
    if result.returncode != 0:
        failures.append("the tree as it is: " + result.stdout)
    for what, file, text, says in CASES:
        tree = pathlib.Path(scratch) / what.replace(" ", "-")
        shutil.copytree(clean, tree)
        path = tree / file
        before = path.read_text(encoding="utf-8") if path.exists() else ""
        if before and not before.endswith("\n"):
            before += "\n"
        path.write_text(before + text, encoding="utf-8")
        # The planted include is the file's last line.
        line = len((before + text).splitlines())
        result = run(tree)
        expected = f"{file}:{line}: "
        found = [l for l in result.stdout.splitlines() if l.startswith(expected)]
        if result.returncode != 1 or len(result.stdout.splitlines()) != 1 or not found or says not in found[0]:
            failures.append(f"{what}: status {result.returncode}, expected one line starting "
                            f"{expected!r} with {says!r}, got:\n{result.stdout}")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
