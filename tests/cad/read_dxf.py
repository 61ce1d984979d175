#!/usr/bin/env python3
"""corvex-generate --dxf, read back with ezdxf: the file passes ezdxf's audit, has the drawing's
layers, the entities on each, and the levels in Chinese.

    read_dxf.py CORVEX_GENERATE
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is missing (scripts/setup installs it)")
    sys.exit(1)


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp)
        dxf = out / "tower.dxf"
        run = subprocess.run([tool, "--no-stages", "--out", str(out), "--dxf", str(dxf)],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        doc = ezdxf.readfile(dxf)
        auditor = doc.audit()
        assert not auditor.has_errors, [str(e.message) for e in auditor.errors]
        removed = [f.message for f in auditor.fixes if "Removed" in f.message]
        assert not removed, removed  # an entity a reader had to drop
        layers = {layer.dxf.name for layer in doc.layers}
        for name in ("AXIS", "SHELL", "RINGBEAM", "COLUMNS", "FOUNDATION", "GROUND", "LEVELS", "DIMENSIONS"):
            assert name in layers, (name, layers)
        msp = doc.modelspace()
        by_layer = {}
        for e in msp:
            by_layer.setdefault(e.dxf.layer, []).append(e.dxftype())
        assert by_layer["SHELL"].count("LWPOLYLINE") + by_layer["SHELL"].count("POLYLINE") == 2, by_layer["SHELL"]
        assert by_layer["DIMENSIONS"].count("TEXT") == 8, by_layer["DIMENSIONS"]  # four in the elevation, four in the plan
        style = doc.styles.get("Standard")
        assert style.has_xdata("ACAD") and ("1000", "SimSun") in [(str(t.code), t.value) for t in style.get_xdata("ACAD")], "the text style names no Chinese font"
        assert by_layer["COLUMNS"].count("LINE") >= 48, by_layer["COLUMNS"]
        # Characters beyond ASCII stand in the file as \U+XXXX.
        texts = [re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), e.dxf.text)
                 for e in msp.query("TEXT")]
        joined = " ".join(texts)
        for word in ("塔顶 +40.000", "喉部", "地面 ±0.000", "立面", "平面（斜支柱 24 对）", "Φ"):
            assert word in joined, (word, joined[:300])
        # The drawing's extent is the tower's: 40 m high by default, one unit a metre.
        ys = [v[1] for e in msp.query("LWPOLYLINE[layer=='SHELL']") for v in e.get_points("xy")]
        ys += [v.dxf.location.y for e in msp.query("POLYLINE[layer=='SHELL']") for v in e.vertices]
        assert abs(max(ys) - 40.0) < 1e-6, max(ys)
    print("ok")


if __name__ == "__main__":
    main()
