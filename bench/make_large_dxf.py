"""Writes an R12 DXF of about the given size in MB with ezdxf's r12writer."""
import math
import os
import random
import sys

from ezdxf.addons import r12writer

path, megabytes = sys.argv[1], float(sys.argv[2])
random.seed(7)
with r12writer(path) as dxf:
    while os.path.getsize(path) < megabytes * 1e6 if os.path.exists(path) else True:
        for _ in range(5000):
            x, y = random.uniform(-500, 500), random.uniform(-500, 500)
            k = random.random()
            if k < 0.4:
                dxf.add_line((x, y), (x + random.uniform(-9, 9), y + random.uniform(-9, 9)))
            elif k < 0.6:
                dxf.add_circle((x, y), random.uniform(0.5, 9))
            elif k < 0.8:
                dxf.add_arc((x, y), random.uniform(0.5, 9), random.uniform(0, 360),
                            random.uniform(0, 360))
            else:
                pts = [(x + i, y + math.sin(i), 0, 0, random.uniform(-1, 1)) for i in range(8)]
                dxf.add_polyline_2d(pts, format="xyseb", closed=k > 0.9)
        dxf.stream.flush()
