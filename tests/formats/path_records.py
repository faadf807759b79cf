"""The 13-byte records of a path or layer file: type, x, y and z."""
import os
import struct


def records(file_name):
    """Every whole record of the file as (type, x, y, z); none when the file
    is missing."""
    if not os.path.exists(file_name):
        return []
    data = open(file_name, "rb").read()
    return [struct.unpack("<Bfff", data[i:i + 13]) for i in range(0, len(data) - 12, 13)]
