<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>no se puede crear un archivo en su carpeta.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>la escritura ha fallado (¿está lleno el disco?); el archivo no ha cambiado.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>no se puede reemplazar el archivo anterior; no ha cambiado.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>no es un archivo normal (es una carpeta, un dispositivo o una tubería); no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>el archivo es de solo lectura; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>No se puede usar la biblioteca de búsqueda: %1. No se ha realizado ninguna búsqueda.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La búsqueda se ha detenido: %1 se movió, cambió de tamaño o no se pudo leer durante la búsqueda. Se conservan los resultados encontrados hasta ese momento; el resto del archivo no se ha examinado.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Búsqueda relativa en archivos ROM: encuentra una palabra guardada en la codificación de texto propia de un juego.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>Archivo ROM que se abre al iniciar.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[ARCHIVO]</translation>
    </message>
</context>
</TS>
