<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>in seinem Ordner kann keine Datei angelegt werden.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>Schreiben fehlgeschlagen (ist der Datenträger voll?); die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>die vorhandene Datei kann nicht ersetzt werden; sie ist unverändert.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>das ist keine normale Datei (sondern ein Ordner, ein Gerät oder eine Pipe); es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>die Datei ist schreibgeschützt; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Die Tabelle kann nicht nach %1 geschrieben werden: das ist die durchsuchte ROM-Datei.</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>Die Suchbibliothek kann nicht verwendet werden: %1. Es wurde nicht gesucht.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>Die Suche wurde abgebrochen: %1 wurde während der Suche verschoben, hat seine Größe geändert oder konnte nicht gelesen werden. Die bis dahin gefundenen Treffer bleiben erhalten; der Rest der Datei wurde nicht durchsucht.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Relative Suche in ROM-Dateien: findet ein Wort, das in der eigenen Textkodierung eines Spiels gespeichert ist.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>ROM-Datei, die beim Start geöffnet wird.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
</context>
</TS>
