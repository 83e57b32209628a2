<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard file.</source>
        <translation>No hay contactos con número de teléfono en este dispositivo. Impórtelos desde un archivo vCard.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>No se pueden leer los contactos: %1.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(no se pudo leer el contacto)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Los desarrolladores de Velotext</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Miembros</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Nuevo miembro</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Nombre del miembro:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Número:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>Caracteres: %d</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>Estado del envío</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Mensaje:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Destinatarios (Para):</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Envío correcto</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>El SMS se ha añadido a la bandeja de salida de Pocket Outlook.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook también se ha iniciado para que pueda enviar el mensaje.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, o F10 o la tecla Menú</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Panel de entrada</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Añadir desde un grupo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Borrar el mensaje</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Añadir contacto</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Quitar los destinatarios</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Quitar el destinatario</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>Reenviar a los fallidos</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>Copiar al mensaje</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Miembros del grupo: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>¡Buenos días!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>¿Seguro que desea eliminar este grupo y todos sus miembros?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>¿Seguro que desea vaciarlo todo?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>¿Desea recibir una confirmación de entrega?<byte value="xd"/>
<byte value="xd"/>
Nota: cada confirmación de entrega cuesta 1 SMS por destinatario.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Seleccione un contacto</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>No se ha enviado nada: no se pudo guardar el mensaje.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>No se ha enviado nada: no se pudieron leer los destinatarios.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>No se ha enviado nada: no se pudo leer ningún destinatario de los contactos.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>No se ha enviado nada: otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>No se ha enviado nada: el disco está lleno.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>No se ha enviado nada: no se puede usar el almacén de mensajes.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>No se pudieron leer los borradores: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>No se pudo guardar el borrador: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>No se pudo eliminar el borrador: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>No se pudieron leer los grupos: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>No se pudo guardar el grupo: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>No se pudo eliminar el grupo: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>No se pudieron leer los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>No se pudieron guardar los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>No se pudieron eliminar los miembros: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>No se pudo guardar el mensaje: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>No se pudo leer el mensaje: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>No se pudo leer el borrador: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>No se pudo añadir el destinatario: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>No se pudieron añadir los miembros del grupo: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>No se pudieron quitar los destinatarios: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>No se pudo quitar el destinatario: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Todavía no se ha enviado nada.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d en espera</numerusform>
            <numerusform>%d en espera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d enviado</numerusform>
            <numerusform>%d enviados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d entregado</numerusform>
            <numerusform>%d entregados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d fallido</numerusform>
            <numerusform>%d fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d sin confirmar</numerusform>
            <numerusform>%d sin confirmar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d repetido en la lista</numerusform>
            <numerusform>%d repetidos en la lista</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>ningún destinatario</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Entregado al transporte</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Entregado</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Sin confirmar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Repetido</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Espera a entregarse al medio de envío.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>El medio de envío lo tiene; tmail sabrá más tarde si se envió.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>El medio de envío indica que se envió.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>La red indica que se entregó.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>No se envió.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Puede que se enviara, pero nadie puede saberlo; no se vuelve a enviar por sí solo.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>El mismo número aparece antes en el mensaje; lo recibe una vez, allí.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Número: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>Estado: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Motivo: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Intentos: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>En cola: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Último cambio: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Próximo intento: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, en cola %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>¿Volver a enviar el mensaje al %d destinatario al que no llegó?</numerusform>
            <numerusform>¿Volver a enviar el mensaje a los %d destinatarios a los que no llegó?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>¿Volver a enviar el mensaje al destinatario al que no llegó?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>Puede que %d destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también?</numerusform>
            <numerusform>Puede que %d destinatarios ya lo hayan recibido (sin confirmar). ¿Enviárselo también?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>Puede que 1 destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también a ese destinatario?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>No hay ningún destinatario al que no llegara el mensaje.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>¿Sustituir el mensaje que está escribiendo por este texto?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>¿Eliminar este mensaje del historial?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Este mensaje aún se está enviando. Se podrá eliminar cuando todos los destinatarios hayan terminado.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>No se puede mostrar el historial: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>No se pudo eliminar el mensaje: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>el almacén de mensajes está dañado.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>el almacén de mensajes lo escribió una versión más reciente; se deja como está.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>no se puede leer el almacén de mensajes.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Este mensaje ya no está en el historial.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>el disco está lleno.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>no se puede escribir en la carpeta de la aplicación.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>no es un archivo normal.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>no se pudo leer o escribir el archivo.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>es demasiado largo.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>VCardImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Importar contactos</translation>
    </message>
    <message>
        <source>vCard &amp;file:</source>
        <translation>&amp;Archivo vCard:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
No se ha importado nada.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
… y %1 más</translation>
    </message>
</context>
<context>
    <name>tmail</name>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Usage: tmail [--watch | --status | --help | --version]

Sends every message waiting in the Outbox of the message store (messages.db in the
device folder), one SMS per recipient, and learns from the transport what became of
each one. A recipient is never handed on twice, also after tmail was stopped, a full
disk or a hung transport; a number that already stands earlier in the same message is
sent once. Only one tmail works at a time; a second one leaves the work to it.

Each recipient is in one of these states:
  queued       waiting to be handed on (also between attempts)
  handed       the transport has it (for gammu-smsd: in its outbox); tmail asks again
               on every run
  sent         the transport says it left (gammu-smsd moved it to its sent folder; the
               command exited with 0)
  failed       refused for good, with the reason
  unconfirmed  it may have left, but no one can tell (the command was killed or hung);
               never sent again, never counted as sent
  duplicate    the same number stands earlier in the message
A message moves to Sent when none of its recipients is queued or handed any more.

  --watch    also wait, at most watch-timeout seconds once all are handed, until no
             recipient is handed (with modemmanager or android-gateway: for the delivery
             reports that were asked for; with kdeconnect: for the phone&apos;s message list)
  --status   list every message per recipient; it only reads, also while tmail runs
  --help     show this text
  --version  show the version

Settings: $XDG_CONFIG_HOME/velotext/tmail.conf (else ~/.config/velotext/tmail.conf;
tmail.conf in the device folder is still read when that is missing), lines of
key = value, &apos;#&apos; starts a comment:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (the default): modemmanager where the system D-Bus has a modem
                     that can send SMS, else kdeconnect where one paired phone can, else
                     none
  modem = 0          modemmanager: the modem&apos;s equipment identifier (IMEI) or index; only
                     needed when several modems can send
  modem-timeout = 120  seconds to wait for the modem&apos;s answer; without one the SMS is
                     unconfirmed and never sent again
  kdeconnect-device = Pixel   kdeconnect: the paired phone&apos;s id or name (as KDE Connect
                     or GSConnect shows it); only needed when several phones can send
  kdeconnect-timeout = 25   seconds for one call to KDE Connect; a send without an answer
                     is unconfirmed. The phone reports nothing: its message list decides
                     sent or failed within watch-timeout, else unconfirmed (GSConnect: at
                     once); at most 1 SMS a second unless rate-limit is set
  gammu-smsd-config = /etc/gammu-smsdrc   the daemon&apos;s config (files service);
                                          set transmitformat = auto in it
  pg-host, pg-port, pg-database, pg-user   gammu-sql: the daemons&apos; PostgreSQL database
  pg-password-file = ~/.config/velotext/pg-password   its password (mode 0600); without
                     it PGPASSFILE or ~/.pgpass is used
  sender-id = phone1   gammu-sql: only this daemon&apos;s phone sends (default: any)
  gateway-url = http://192.168.1.20:8080   android-gateway: the local server of the
                     phone&apos;s SMS gateway app, or a server&apos;s API base (https://...);
                     plain http:// only to a private, link-local or .local address
  gateway-user = sms   the user the app shows (default sms)
  gateway-password-file = ~/.config/velotext/gateway-password   its password (a file
                     of yours, mode 0600; never in tmail.conf)
  gateway-sim = 1    the phone&apos;s SIM, 1 to 3 (default: the phone&apos;s choice)
  gateway-device = ID   a server&apos;s device id (default: the server&apos;s choice)
  gateway-ca-file = ~/ca.pem   a private server&apos;s own CA (default: the system&apos;s CAs)
  gateway-timeout = 30   seconds for one request; without an answer the recipients
                     stay queued (the phone never sends one twice)
  command = /usr/local/bin/send-sms {number} {text}
                     run without a shell; double quotes group words; {number} and {text}
                     are replaced in each argument, {report} by yes or no;
                     exit status 0 means sent
  command-timeout = 60   seconds a command may take; then it is stopped (unconfirmed)
  rate-limit = 0     at most this many SMS per minute, also across runs (0: no limit;
                     unset with kdeconnect: 60)
  retries = 3        further attempts after a failed one
  retry-delay = 30   seconds between attempts
  watch-timeout = 600    how long --watch waits at most

Exit status: 0 all sent; 1 some recipients failed or are unconfirmed; 2 bad usage or
settings; 3 no transport set (messages stay queued); 4 transport unavailable (messages
stay queued); 5 the message store cannot be used; 6 handed on, but not all confirmed
as sent yet (run tmail again, or tmail --watch, to learn more).
</source>
        <translation>Uso: tmail [--watch | --status | --help | --version]

Envía cada mensaje que espera en la bandeja de salida del almacén de mensajes (messages.db
en la carpeta del dispositivo), un SMS por destinatario, y averigua por el medio de envío qué
fue de cada uno. Ningún destinatario se entrega dos veces, tampoco después de detener tmail,
con el disco lleno o con un medio de envío bloqueado; un número que ya figura antes en el
mismo mensaje se envía una sola vez. Solo trabaja un tmail a la vez; un segundo le deja el
trabajo.

Cada destinatario está en uno de estos estados:
  queued       espera a entregarse (también entre intentos)
  handed       el medio de envío lo tiene (en gammu-smsd: en su bandeja de salida); tmail
               vuelve a preguntar en cada ejecución
  sent         el medio de envío dice que salió (gammu-smsd lo movió a su carpeta de
               enviados; la orden terminó con 0)
  failed       rechazado definitivamente, con el motivo
  unconfirmed  puede que saliera, pero nadie puede saberlo (la orden se interrumpió o se
               colgó); nunca se reenvía ni se cuenta como enviado
  duplicate    el mismo número figura antes en el mensaje
Un mensaje pasa a Enviados cuando ninguno de sus destinatarios sigue queued ni handed.

  --watch    esperar también, como mucho watch-timeout segundos tras entregarlo todo, hasta
             que ningún destinatario siga handed (con modemmanager o android-gateway: los
             informes de entrega pedidos; con kdeconnect: la lista de mensajes del teléfono)
  --status   listar cada mensaje por destinatario; solo lee, también mientras tmail trabaja
  --help     mostrar este texto
  --version  mostrar la versión

Ajustes: $XDG_CONFIG_HOME/velotext/tmail.conf (si no, ~/.config/velotext/tmail.conf;
tmail.conf en la carpeta del dispositivo aún se lee si falta aquel), líneas de
clave = valor, &apos;#&apos; inicia un comentario:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (predeterminado): modemmanager donde el D-Bus del sistema tiene un
                     módem que puede enviar SMS, si no kdeconnect donde un teléfono vinculado
                     puede, si no none
  modem = 0          modemmanager: el identificador del módem (IMEI) o su índice; solo hace
                     falta cuando varios módems pueden enviar
  modem-timeout = 120  segundos de espera a la respuesta del módem; sin ella el SMS queda
                     unconfirmed y nunca se reenvía
  kdeconnect-device = Pixel   kdeconnect: el identificador o nombre del teléfono vinculado
                     (como lo muestran KDE Connect o GSConnect); solo hace falta cuando varios
                     teléfonos pueden enviar
  kdeconnect-timeout = 25   segundos para una llamada a KDE Connect; un envío sin respuesta
                     queda unconfirmed. El teléfono no informa de nada: su lista de mensajes
                     decide sent o failed dentro de watch-timeout, si no unconfirmed
                     (GSConnect: enseguida); como mucho 1 SMS por segundo salvo que se fije
                     rate-limit
  gammu-smsd-config = /etc/gammu-smsdrc   la configuración del servicio (servicio files);
                                          ponga en ella transmitformat = auto
  pg-host, pg-port, pg-database, pg-user   gammu-sql: la base de datos PostgreSQL de los
                     servicios
  pg-password-file = ~/.config/velotext/pg-password   su contraseña (modo 0600); sin él se
                     usa PGPASSFILE o ~/.pgpass
  sender-id = phone1   gammu-sql: solo envía el teléfono de este servicio (predeterminado:
                     cualquiera)
  gateway-url = http://192.168.1.20:8080   android-gateway: el servidor local de la app de
                     pasarela SMS del teléfono, o la base de la API de un servidor
                     (https://...); http:// simple solo hacia una dirección privada, de enlace
                     local o .local
  gateway-user = sms   el usuario que muestra la app (predeterminado sms)
  gateway-password-file = ~/.config/velotext/gateway-password   su contraseña (un archivo
                     suyo, modo 0600; nunca en tmail.conf)
  gateway-sim = 1    la SIM del teléfono, de 1 a 3 (predeterminado: la que elija el teléfono)
  gateway-device = ID   el identificador de dispositivo de un servidor (predeterminado: el
                     que elija el servidor)
  gateway-ca-file = ~/ca.pem   la CA propia de un servidor privado (predeterminado: las CA
                     del sistema)
  gateway-timeout = 30   segundos para una petición; sin respuesta los destinatarios siguen
                     queued (el teléfono nunca envía uno dos veces)
  command = /usr/local/bin/send-sms {number} {text}
                     se ejecuta sin shell; las comillas dobles agrupan palabras; {number} y
                     {text} se sustituyen en cada argumento, {report} por yes o no; el
                     código de salida 0 significa enviado
  command-timeout = 60   segundos que puede tardar una orden; después se detiene
                     (unconfirmed)
  rate-limit = 0     como mucho tantos SMS por minuto, también entre ejecuciones (0: sin
                     límite; sin fijar con kdeconnect: 60)
  retries = 3        intentos adicionales tras uno fallido
  retry-delay = 30   segundos entre intentos
  watch-timeout = 600    cuánto espera --watch como mucho

Código de salida: 0 todo enviado; 1 algunos destinatarios fallaron o no están confirmados;
2 uso o ajustes incorrectos; 3 ningún medio de envío fijado (los mensajes siguen en cola);
4 medio de envío no disponible (los mensajes siguen en cola); 5 no se puede usar el almacén
de mensajes; 6 entregado, pero aún no todo confirmado como enviado (ejecute tmail de nuevo, o
tmail --watch, para saber más).
</translation>
    </message>
    <message>
        <source>
See History in Velotext, or tmail --status.</source>
        <translation>
Consulte el historial en Velotext o tmail --status.</translation>
    </message>
    <message>
        <source>SMS cannot go out</source>
        <translation>No se pueden enviar los SMS</translation>
    </message>
    <message>
        <source>%1; the messages stay in the Outbox.</source>
        <translation>%1; los mensajes siguen en la bandeja de salida.</translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) failed</source>
        <translation>
            <numerusform>%n destinatario fallido</numerusform>
            <numerusform>%n destinatarios fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) may not have got it (unconfirmed)</source>
        <translation>
            <numerusform>puede que %n destinatario no lo haya recibido (sin confirmar)</numerusform>
            <numerusform>puede que %n destinatarios no lo hayan recibido (sin confirmar)</numerusform>
        </translation>
    </message>
    <message>
        <source>Some SMS were not sent</source>
        <translation>Algunos SMS no se enviaron</translation>
    </message>
    <message>
        <source>SMS wait to be sent</source>
        <translation>Hay SMS esperando a enviarse</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n recipient(s) wait for it.</source>
        <translation>
            <numerusform>%1; %n destinatario lo espera.</numerusform>
            <numerusform>%1; %n destinatarios lo esperan.</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot open the message store %1: %2</source>
        <translation>no se puede abrir el almacén de mensajes %1: %2</translation>
    </message>
    <message>
        <source>Transport: %1 (%2)
</source>
        <translation>Medio de envío: %1 (%2)
</translation>
    </message>
    <message>
        <source>Outbox: 0 messages
Sent: 0 messages
</source>
        <translation>Bandeja de salida: 0 mensajes
Enviados: 0 mensajes
</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 not delivered, %3 still pending, %4 not heard (those stay sent)</source>
        <translation>informes de entrega: %1 entregados, %2 no entregados, %3 pendientes, %4 sin noticias (esos siguen enviados)</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 failed, %3 not heard (those stay sent)</source>
        <translation>informes de entrega: %1 entregados, %2 fallidos, %3 sin noticias (esos siguen enviados)</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;; see tmail --help</source>
        <translation>argumento desconocido «%1»; consulte tmail --help</translation>
    </message>
    <message>
        <source>the device folder cannot be created</source>
        <translation>no se puede crear la carpeta del dispositivo</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>nota: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>aviso: %1</translation>
    </message>
    <message>
        <source>%1; messages stay in the Outbox (see tmail --help)</source>
        <translation>%1; los mensajes siguen en la bandeja de salida (consulte tmail --help)</translation>
    </message>
    <message>
        <source>%1 (see tmail --help)</source>
        <translation>%1 (consulte tmail --help)</translation>
    </message>
    <message>
        <source>another tmail is sending; it takes these messages too</source>
        <translation>otro tmail está enviando; también se encarga de estos mensajes</translation>
    </message>
    <message>
        <source>tmail cannot write to the message store</source>
        <translation>tmail no puede escribir en el almacén de mensajes</translation>
    </message>
    <message>
        <source>1 recipient waits for the transport to confirm</source>
        <translation>1 destinatario espera la confirmación del medio de envío</translation>
    </message>
    <message numerus="yes">
        <source>%n recipients wait for the transport to confirm</source>
        <translation>
            <numerusform>%n destinatario espera la confirmación del medio de envío</numerusform>
            <numerusform>%n destinatarios esperan la confirmación del medio de envío</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; see tmail --status</source>
        <translation>%1; consulte tmail --status</translation>
    </message>
    <message>
        <source>%1: %2; see tmail --status</source>
        <translation>%1: %2; consulte tmail --status</translation>
    </message>
</context>
<context>
    <name>velotext-contacts</name>
    <message>
        <source>Usage: velotext-contacts COMMAND [ARGUMENT...]
Keeps the device&apos;s contacts (contacts.db in the device folder: $VELOTEXT_DEVICE_DIR,
else $XDG_DATA_HOME/velotext-device).

Commands:
  import FILE...        add the contacts of vCard files (2.1, 3.0, 4.0); a card whose
                        UID is known updates that contact. A file that is no vCard
                        stops the import; unreadable values and cards are left out
                        and named. Makes contacts.db when there is none.
  list                  every contact: object id, name, number of phone numbers
  show ID               one contact with its numbers and their property ids
  add NAME NUMBER...    a new contact with these phone numbers (makes contacts.db
                        when there is none)
  delete ID...          delete contacts
  export FILE           write every contact to a vCard 3.0 file (- for standard output)
  --help                this text
  --version             the version
</source>
        <translation>Uso: velotext-contacts ORDEN [ARGUMENTO...]
Gestiona los contactos del dispositivo (contacts.db en la carpeta del dispositivo:
$VELOTEXT_DEVICE_DIR, si no $XDG_DATA_HOME/velotext-device).

Órdenes:
  import ARCHIVO...     añadir los contactos de archivos vCard (2.1, 3.0, 4.0); una
                        tarjeta cuyo UID se conoce actualiza ese contacto. Un archivo que
                        no es vCard detiene la importación; los valores y tarjetas
                        ilegibles se omiten y se indican. Crea contacts.db si no existe.
  list                  cada contacto: identificador, nombre, cantidad de números
  show ID               un contacto con sus números y los identificadores de propiedad
  add NOMBRE NÚMERO...  un contacto nuevo con estos números (crea contacts.db si no
                        existe)
  delete ID...          eliminar contactos
  export ARCHIVO        escribir todos los contactos en un archivo vCard 3.0 (- para la
                        salida estándar)
  --help                este texto
  --version             la versión
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se ha indicado ninguna orden</translation>
    </message>
    <message>
        <source>import needs a file</source>
        <translation>import necesita un archivo</translation>
    </message>
    <message>
        <source>list takes no arguments</source>
        <translation>list no admite argumentos</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>orden desconocida «%1»</translation>
    </message>
    <message>
        <source>; the file was left as it is</source>
        <translation>; el archivo se ha dejado como estaba</translation>
    </message>
    <message>
        <source>; nothing was imported</source>
        <translation>; no se ha importado nada</translation>
    </message>
    <message>
        <source>show needs one contact id</source>
        <translation>show necesita un identificador de contacto</translation>
    </message>
    <message>
        <source>there is no contact %1</source>
        <translation>no existe el contacto %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a contact id</source>
        <translation>«%1» no es un identificador de contacto</translation>
    </message>
    <message>
        <source>delete needs a contact id</source>
        <translation>delete necesita un identificador de contacto</translation>
    </message>
    <message>
        <source>Deleted contact %1</source>
        <translation>Contacto %1 eliminado</translation>
    </message>
    <message>
        <source>add needs a name and at least one number</source>
        <translation>add necesita un nombre y al menos un número</translation>
    </message>
    <message>
        <source>a number may not be empty</source>
        <translation>un número no puede estar vacío</translation>
    </message>
    <message>
        <source>Added contact %1</source>
        <translation>Contacto %1 añadido</translation>
    </message>
    <message>
        <source>export needs one file</source>
        <translation>export necesita un archivo</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>Exported %1 contacts to %2</source>
        <translation>%1 contactos exportados a %2</translation>
    </message>
</context>
</TS>
