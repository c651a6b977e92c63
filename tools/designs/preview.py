"""Quick look while authoring: python3 preview.py KEY... writes /tmp/ink_preview/<key>.svg."""
import os
import sys

import catalogue

os.makedirs("/tmp/ink_preview", exist_ok=True)
for key in sys.argv[1:]:
    d = catalogue.build(key)
    ext = sum(c.exterior for c in d.cells)
    print(key, len(d.cells), "exterior", ext)
    with open(f"/tmp/ink_preview/{key.replace(' ', '_')}.svg", "w") as f:
        f.write(d.svg())
