"""A PNG reader for the browser test: 8-bit RGB or RGBA, not interlaced (what Chromium's
screenshots and the game's sprites are)."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


class PngImage:
    def __init__(self, data):
        if data[:8] != b'\x89PNG\r\n\x1a\n':
            raise ValueError('not a PNG file')
        pos, idat = 8, b''
        while pos < len(data):
            length, kind = struct.unpack('>I4s', data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b'IHDR':
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(
                    '>IIBBBBB', body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError('unsupported PNG: depth %d colour %d' % (depth, colour))
                self.channels = 4 if colour == 6 else 3
            elif kind == b'IDAT':
                idat += body
            elif kind == b'IEND':
                break
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, previous, at = [], bytearray(stride), 0
        bpp = self.channels
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up = previous[i]
                corner = previous[i - bpp] if i >= bpp else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 2:
                    line[i] = (line[i] + up) & 255
                elif kind == 3:
                    line[i] = (line[i] + ((left + up) >> 1)) & 255
                elif kind == 4:
                    line[i] = (line[i] + _paeth(left, up, corner)) & 255
            rows.append(line)
            previous = line
        self._rows = rows

    def pixel(self, x, y):
        """(r, g, b) at column x, row y from the top."""
        line, at = self._rows[y], x * self.channels
        return tuple(line[at:at + 3])
